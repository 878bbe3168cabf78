#include "scene/GTileMap.h"

#include <cmath>
#include <limits>

#include "render/GHandler.h"
#include "world/LevelGeometry.h"

namespace {

// The cell holding coordinate v, clamped to 0..count (count when past the end).
std::uint32_t cellIndex(float v, float cellSize, std::uint32_t count) {
    const float cell = std::floor(v / cellSize);
    if (!(cell > 0.f)) return 0;  // NaN lands here too
    if (cell >= static_cast<float>(count)) return count;
    return static_cast<std::uint32_t>(cell);
}

GSprite::Turn turnFor(SpikeFacing facing) {
    switch (facing) {
        case SpikeFacing::Up:
            break;
        case SpikeFacing::Down:
            return GSprite::Turn::UpsideDown;
        case SpikeFacing::Right:
            return GSprite::Turn::Clockwise;
        case SpikeFacing::Left:
            return GSprite::Turn::Anticlockwise;
    }
    return GSprite::Turn::None;
}

}  // namespace

GTileMap::GTileMap(const TileGrid& tileGrid) : grid(tileGrid) {}

void GTileMap::drawShape(GHandler&) {}

void GTileMap::drawRun(GHandler& handler, std::uint8_t kind, SpikeFacing facing, std::uint32_t length,
                       std::uint32_t endColumn, std::uint32_t row, float cellSize) {
    if (kind >= DrawableKinds || kind >= tileSprites.size()) return;
    GSprite& sprite = tileSprites[kind];
    sprite.width = static_cast<float>(length) * cellSize;
    sprite.height = cellSize;
    if (kind == TileSpike) sprite.turn = turnFor(facing);
    sprite.position = {static_cast<float>(endColumn - length) * cellSize, static_cast<float>(row) * cellSize,
                       0.f};
    // The texture slot wraps by repeating, so the tile shows once per cell of the run: along
    // u, or along v where a quarter turn lays v across the run.
    const bool across =
        sprite.turn == GSprite::Turn::Clockwise || sprite.turn == GSprite::Turn::Anticlockwise;
    if (!across) {
        sprite.uvMax.x = sprite.uvMin.x + static_cast<float>(length);
        sprite.draw(handler);
        return;
    }
    const float uMax = sprite.uvMax.x, vMax = sprite.uvMax.y;
    sprite.uvMax.x = sprite.uvMin.x + 1.f;
    sprite.uvMax.y = sprite.uvMin.y + static_cast<float>(length);
    sprite.draw(handler);
    sprite.uvMax.x = uMax;
    sprite.uvMax.y = vMax;
}

bool GTileMap::runsOnWholePixels(const GHandler& handler, float cellSize) const {
    const auto whole = [](float v) { return v >= 1.f && v == std::round(v); };
    for (std::size_t kind = 0; kind < DrawableKinds && kind < tileSprites.size(); ++kind) {
        const GSprite& sprite = tileSprites[kind];
        if (sprite.rotation != 0.f || sprite.origin != glm::vec2(0.f) || !sprite.children.empty())
            return false;
        glm::vec2 texels(1.f);  // an untextured cell is one block of colour
        if (GHandler::validSlot(sprite.texSlot)) {
            // A run repeats the slot's whole width once per cell; down, the cell shows the
            // sprite's own share of the height.
            const glm::vec3 size = handler.textureSlotSize(sprite.texSlot);
            texels = {size.x, (sprite.uvMax.y - sprite.uvMin.y) * size.y};
            const float startV = sprite.uvMin.y * size.y;
            if (!whole(texels.x) || !whole(texels.y) || !(startV >= 0.f && startV == std::round(startV)) ||
                sprite.uvMin.x * size.x != std::round(sprite.uvMin.x * size.x))
                return false;
            // A spike turned a quarter lays its texels the other way: square art stays on the grid.
            if (kind == TileSpike && texels.x != texels.y) return false;
        }
        if (!handler.onWholePixels(glm::vec2(cellSize) / texels)) return false;
    }
    return true;
}

void GTileMap::draw(GHandler& handler) {
    if (tileSprites.empty() || !(tileSprites[0].height > 0.f)) return;
    const float cellSize = tileSprites[0].height;

    handler.translate(position.x, position.y, position.z);
    handler.rotate(rotation);
    const glm::vec2 cellPixels = handler.windowPixelsPer(glm::vec2(cellSize));
    if (cellPixels.x > 0.f && cellPixels.x < OverviewCellPixels && cellPixels.y < OverviewCellPixels) {
        overview.draw(handler, grid, tileSprites, DrawableKinds, cellSize);
        handler.rotate(-rotation);
        handler.translate(-position.x, -position.y, -position.z);
        return;
    }
    const bool wholePixels = runsOnWholePixels(handler, cellSize);
    if (wholePixels) handler.setWholePixelGeometry(true);

    // Only rows and runs that reach the window (with a cell of margin) are emitted; runs are
    // still merged over the whole row, so each drawn run is the same quad as without culling.
    const std::uint32_t rows = grid.rows, columns = grid.columns;
    std::uint32_t firstRow = 0, endRow = rows;
    float left = -std::numeric_limits<float>::infinity(), right = std::numeric_limits<float>::infinity();
    glm::vec2 low, high;
    if (handler.visibleArea(low, high)) {
        left = low.x - cellSize;
        right = high.x + cellSize;
        firstRow = cellIndex(low.y - cellSize, cellSize, rows);
        endRow = cellIndex(high.y + cellSize, cellSize, rows) + 1;
        if (endRow > rows) endRow = rows;
    }
    facings.update(grid);
    for (std::uint32_t y = firstRow; y < endRow; ++y) {
        const std::size_t rowStart = static_cast<std::size_t>(y) * columns;
        const std::uint8_t* row = grid.tiles.data() + rowStart;
        std::uint8_t kind = 0;
        SpikeFacing facing = SpikeFacing::Up;  // of the run, when it is of spikes
        std::uint32_t length = 0;
        const auto emit = [&](std::uint32_t endColumn) {
            const float start = static_cast<float>(endColumn - length) * cellSize;
            const float end = static_cast<float>(endColumn) * cellSize;
            if (end >= left && start <= right) drawRun(handler, kind, facing, length, endColumn, y, cellSize);
        };
        for (std::uint32_t x = 0; x < columns; ++x) {
            const SpikeFacing cellFacing = facings.at(rowStart + x);
            if (length > 0 && row[x] == kind && cellFacing == facing) {
                ++length;
                continue;
            }
            if (length > 0) emit(x);
            kind = row[x];
            facing = cellFacing;
            length = 1;
        }
        if (length > 0) emit(columns);
    }
    if (wholePixels) handler.setWholePixelGeometry(false);
    handler.rotate(-rotation);
    handler.translate(-position.x, -position.y, -position.z);
}
