/*
 * Keeps a level's terrain as one flat array of kinds and draws each run of equal neighbours as a
 * single quad. draw walks every row, measures a run until the kind changes or the row ends, and
 * hands it to drawRun, which stretches and places that kind's sprite. The height of sprite 0 sets
 * the cell size for the whole map.
 */
#include "world/GTileMap.h"

#include "render/GHandler.h"

GTileMap::GTileMap() { resize(0, 0); }

void GTileMap::resize(std::uint32_t newColumns, std::uint32_t newRows) {
    columns = newColumns;
    rows = newRows;
    tiles.assign(static_cast<std::size_t>(columns) * rows, TileFloor);
}

void GTileMap::setTile(int x, int y, std::uint8_t kind) {
    if (x < 0 || y < 0 || static_cast<std::uint32_t>(x) >= columns || static_cast<std::uint32_t>(y) >= rows)
        return;
    tiles[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * columns] = kind;
}

std::uint8_t GTileMap::getTile(int x, int y) const {
    if (x < 0 || y < 0 || static_cast<std::uint32_t>(x) >= columns || static_cast<std::uint32_t>(y) >= rows)
        return TileEmpty;
    return tiles[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * columns];
}

void GTileMap::drawShape(GHandler&) {}

void GTileMap::drawRun(GHandler& handler, std::uint8_t kind, std::uint32_t length, std::uint32_t endColumn,
                       std::uint32_t row, float cellSize) {
    // Cells of a kind without a sprite stay undrawn.
    if (kind >= DrawableKinds || kind >= tileSprites.size()) return;
    GSprite& sprite = tileSprites[kind];
    sprite.width = static_cast<float>(length) * cellSize;
    sprite.height = cellSize;
    // The texture slot wraps by repeating, so the tile shows once per cell of the run.
    sprite.uvMax.x = sprite.uvMin.x + static_cast<float>(length);
    // endColumn is one past the run: with 16-pixel cells, a run of 3 ending at column 5 starts at
    // x = 32 and is 48 wide.
    sprite.position = {static_cast<float>(endColumn - length) * cellSize, static_cast<float>(row) * cellSize, 0.f};
    sprite.draw(handler);
}

void GTileMap::draw(GHandler& handler) {
    if (tileSprites.empty() || !(tileSprites[0].height > 0.f)) return;
    // drawRun writes this same value back as the height, so sprite 0 still holds the cell size at
    // the next draw.
    const float cellSize = tileSprites[0].height;

    handler.translate(position.x, position.y, position.z);
    handler.rotate(rotation);
    for (std::uint32_t y = 0; y < rows; ++y) {
        const std::uint8_t* row = tiles.data() + static_cast<std::size_t>(y) * columns;
        std::uint8_t kind = 0;
        std::uint32_t length = 0;
        for (std::uint32_t x = 0; x < columns; ++x) {
            if (length > 0 && row[x] == kind) {
                ++length;
                continue;
            }
            if (length > 0) drawRun(handler, kind, length, x, y, cellSize);
            kind = row[x];
            length = 1;
        }
        // The loop draws a run only when another kind follows it, so the run touching the right
        // edge is drawn here.
        if (length > 0) drawRun(handler, kind, length, columns, y, cellSize);
    }
    handler.rotate(-rotation);
    handler.translate(-position.x, -position.y, -position.z);
}
