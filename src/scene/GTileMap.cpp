/*
 * Draws a tile grid row by row, with equal neighbours merged into runs. draw chooses between the
 * one-quad far view and the runs, finds the rows and columns that reach the window, and calls
 * drawRow, which finds the runs and has drawRun stretch a sprite over each. The sprites are shared
 * between runs, so each run sets its size, position and texture span anew. showVariant sorts its
 * cells by row and column because drawing walks them forwards only.
 */
#include "scene/GTileMap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "render/GHandler.h"
#include "world/LevelGeometry.h"

namespace {

// The cell holding coordinate v, clamped to 0..count (count when past the end).
std::uint32_t cellIndex(float v, float cellSize, std::uint32_t count) {
    const float cell = std::floor(v / cellSize);
    // The range is checked before the cast, since converting a negative or too large float to an
    // unsigned integer is undefined. With cells of 32, -5 gives 0 and 70 gives 2.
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

void GTileMap::showVariant(const std::vector<glm::ivec2>& cells, std::uint8_t kind) {
    if (kind == variantKind && cells == variantCells) return;
    variantKind = kind;
    variantCells = cells;
    variantsByRow = cells;
    std::sort(variantsByRow.begin(), variantsByRow.end(),
              [](glm::ivec2 a, glm::ivec2 b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
}

void GTileMap::drawRun(GHandler& handler, GSprite& sprite, std::uint32_t length, std::uint32_t endColumn,
                       std::uint32_t row, float cellSize) {
    sprite.width = static_cast<float>(length) * cellSize;
    sprite.height = cellSize;
    sprite.position = {static_cast<float>(endColumn - length) * cellSize, static_cast<float>(row) * cellSize,
                       0.f};
    // The texture slot wraps by repeating, so the tile shows once per cell of the run: along
    // u, or along v where a quarter turn lays v across the run.
    const bool across =
        sprite.turn == GSprite::Turn::Clockwise || sprite.turn == GSprite::Turn::Anticlockwise;
    if (!across) {
        // Counted from uvMin, so lengths of earlier runs do not add up. Columns 3 to 5 (length 3,
        // endColumn 6) with 32-pixel cells start at x = 96, are 96 wide and span 3 in u.
        sprite.uvMax.x = sprite.uvMin.x + static_cast<float>(length);
        sprite.draw(handler);
        return;
    }
    // Put back after the draw because the same sprite also serves unturned runs, and both they and
    // runsOnWholePixels take uvMax.y as the end of a single tile.
    const float uMax = sprite.uvMax.x, vMax = sprite.uvMax.y;
    sprite.uvMax.x = sprite.uvMin.x + 1.f;
    sprite.uvMax.y = sprite.uvMin.y + static_cast<float>(length);
    sprite.draw(handler);
    sprite.uvMax.x = uMax;
    sprite.uvMax.y = vMax;
}

void GTileMap::drawRow(GHandler& handler, std::uint32_t y, const std::uint32_t* variants,
                       std::size_t variantCount, float left, float right, float cellSize) {
    const std::uint32_t columns = grid.columns;
    const std::uint8_t* row = grid.tiles.data() + static_cast<std::size_t>(y) * columns;
    // A cell's look: its kind, or VariantLook past every kind.
    constexpr std::uint16_t VariantLook = 256;
    // Only moves forward, so lookAt has to be asked for columns in ascending order.
    std::size_t nextVariant = 0;
    const auto lookAt = [&](std::uint32_t x) -> std::uint16_t {
        while (nextVariant < variantCount && variants[nextVariant] < x) ++nextVariant;
        // A listed cell that no longer holds the variant's kind falls back to the look of the kind
        // it holds now.
        if (nextVariant < variantCount && variants[nextVariant] == x && row[x] == variantKind)
            return VariantLook;
        return row[x];
    };
    const std::size_t rowStart = static_cast<std::size_t>(y) * columns;
    std::uint16_t look = 0;
    SpikeFacing facing = SpikeFacing::Up;  // of the run, when it is of spikes
    std::uint32_t length = 0;
    const auto emit = [&](std::uint32_t endColumn) {
        const float start = static_cast<float>(endColumn - length) * cellSize;
        const float end = static_cast<float>(endColumn) * cellSize;
        if (end < left || start > right) return;
        // Kinds without a sprite form runs as well, but match neither branch and leave a gap.
        if (look == VariantLook) {
            drawRun(handler, variantSprite, length, endColumn, y, cellSize);
        } else if (look < DrawableKinds && look < tileSprites.size()) {
            if (look == TileSpike) tileSprites[look].turn = turnFor(facing);
            drawRun(handler, tileSprites[look], length, endColumn, y, cellSize);
        }
    };
    // In a row of kinds 1 1 2, x = 2 emits columns 0 and 1 with endColumn 2. The last run has no
    // cell after it to end it, so it is emitted below the loop.
    for (std::uint32_t x = 0; x < columns; ++x) {
        const std::uint16_t here = variantCount > 0 ? lookAt(x) : row[x];
        const SpikeFacing cellFacing = facings.at(rowStart + x);
        if (length > 0 && here == look && cellFacing == facing) {
            ++length;
            continue;
        }
        if (length > 0) emit(x);
        look = here;
        facing = cellFacing;
        length = 1;
    }
    if (length > 0) emit(columns);
}

bool GTileMap::runsOnWholePixels(const GHandler& handler, float cellSize) const {
    const auto whole = [](float v) { return v >= 1.f && v == std::round(v); };
    const auto onWhole = [&](const GSprite& sprite, bool turns) {
        if (sprite.rotation != 0.f || sprite.origin != glm::vec2(0.f) || !sprite.children.empty())
            return false;
        glm::vec2 texels(1.f);  // an untextured cell is one block of colour
        if (GHandler::validSlot(sprite.texSlot)) {
            // A run repeats the slot's whole width once per cell; down, the cell shows the
            // sprite's own share of the height.
            const glm::vec3 size = handler.textureSlotSize(sprite.texSlot);
            // A slot of 16 x 64 with v from 0.25 to 0.5 gives 16 x 16 texels starting at texel row
            // 16; in a 32-pixel cell each texel is then 2 local pixels a side, the size the
            // handler is asked about.
            texels = {size.x, (sprite.uvMax.y - sprite.uvMin.y) * size.y};
            const float startV = sprite.uvMin.y * size.y;
            if (!whole(texels.x) || !whole(texels.y) || !(startV >= 0.f && startV == std::round(startV)) ||
                sprite.uvMin.x * size.x != std::round(sprite.uvMin.x * size.x))
                return false;
            // A spike turned a quarter lays its texels the other way: square art stays on the grid.
            if (turns && texels.x != texels.y) return false;
        }
        return handler.onWholePixels(glm::vec2(cellSize) / texels);
    };
    // One sprite off the pixel grid is enough to refuse, because draw switches the mode once for
    // all the runs.
    for (std::size_t kind = 0; kind < DrawableKinds && kind < tileSprites.size(); ++kind)
        if (!onWhole(tileSprites[kind], kind == TileSpike)) return false;
    return variantCells.empty() || onWhole(variantSprite, false);
}

void GTileMap::draw(GHandler& handler) {
    // Comes before any translate, so there is nothing to undo; the negated test also turns away
    // NaN.
    if (tileSprites.empty() || !(tileSprites[0].height > 0.f)) return;
    // drawRun writes this same height back into sprite 0, so the cell size survives drawing.
    const float cellSize = tileSprites[0].height;

    handler.translate(position.x, position.y, position.z);
    handler.rotate(rotation);
    const glm::vec2 cellPixels = handler.windowPixelsPer(glm::vec2(cellSize));
    // Both directions must be under the limit: 32-pixel cells shown at a tenth of their size cover
    // 3.2 window pixels and take the far view. This branch returns early, so it undoes the
    // placement itself.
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
    const std::uint32_t rows = grid.rows;
    // These defaults let every row and run through when the handler can give no visible area.
    std::uint32_t firstRow = 0, endRow = rows;
    float left = -std::numeric_limits<float>::infinity(), right = std::numeric_limits<float>::infinity();
    glm::vec2 low, high;
    if (handler.visibleArea(low, high)) {
        left = low.x - cellSize;
        right = high.x + cellSize;
        firstRow = cellIndex(low.y - cellSize, cellSize, rows);
        // With 32-pixel cells and a view from y = 100 to 400, firstRow is 68 / 32 = 2 and endRow
        // 432 / 32 + 1 = 14, so rows 2 to 13 are drawn. Past the grid cellIndex answers rows,
        // hence the cap; a view wholly below gives firstRow = rows and no pass of the loop.
        endRow = cellIndex(high.y + cellSize, cellSize, rows) + 1;
        if (endRow > rows) endRow = rows;
    }
    // Has to come before the rows: drawRow reads a facing for each cell and splits runs by it.
    facings.update(grid);
    const std::vector<glm::ivec2>& sorted = variantsByRow;
    std::vector<std::uint32_t>& columnsOfRow = variantColumns;
    std::size_t nextCell = 0;
    for (std::uint32_t y = firstRow; y < endRow; ++y) {
        columnsOfRow.clear();
        while (nextCell < sorted.size() && sorted[nextCell].y < static_cast<int>(y)) ++nextCell;
        // Negative columns are dropped because as unsigned numbers they would become huge and,
        // coming first, stop lookAt from reaching the cells after them.
        for (std::size_t i = nextCell; i < sorted.size() && sorted[i].y == static_cast<int>(y); ++i)
            if (sorted[i].x >= 0) columnsOfRow.push_back(static_cast<std::uint32_t>(sorted[i].x));
        drawRow(handler, y, columnsOfRow.data(), columnsOfRow.size(), left, right, cellSize);
    }
    // Switched off again so that the mode covers this map's runs alone.
    if (wholePixels) handler.setWholePixelGeometry(false);
    handler.rotate(-rotation);
    handler.translate(-position.x, -position.y, -position.z);
}
