/*
 * Holds the level's tiles as one row-major byte vector, where setTile and getTile apply the same
 * bounds test before they index it.
 */
#include "world/TileGrid.h"

#include "world/LevelGeometry.h"

void TileGrid::resize(std::uint32_t newColumns, std::uint32_t newRows) {
    columns = newColumns;
    rows = newRows;
    // Widening before the multiplication keeps the product from wrapping at 32 bits where size_t
    // is wider.
    tiles.assign(static_cast<std::size_t>(columns) * rows, TileFloor);
}

void TileGrid::setTile(int x, int y, std::uint8_t kind) {
    if (x < 0 || y < 0 || static_cast<std::uint32_t>(x) >= columns || static_cast<std::uint32_t>(y) >= rows)
        return;
    tiles[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * columns] = kind;
}

std::uint8_t TileGrid::getTile(int x, int y) const {
    if (x < 0 || y < 0 || static_cast<std::uint32_t>(x) >= columns || static_cast<std::uint32_t>(y) >= rows)
        return TileEmpty;
    return tiles[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * columns];
}
