/*
 * Works out which way each spike points from the solid tiles around it, and keeps the answers for
 * a whole grid until that grid changes.
 */
#include "world/SpikeFacing.h"

#include "world/LevelGeometry.h"

namespace {

bool solid(const TileGrid& grid, int x, int y) {
    const std::uint8_t kind = grid.getTile(x, y);
    return kind == TileFloor || kind == TileWall;
}

}  // namespace

SpikeFacing spikeFacing(const TileGrid& grid, int x, int y) {
    // The order settles corners: a spike with floor below and a wall to its left points Up, not
    // Right.
    if (solid(grid, x, y + 1)) return SpikeFacing::Up;
    if (solid(grid, x, y - 1)) return SpikeFacing::Down;
    if (solid(grid, x - 1, y)) return SpikeFacing::Right;
    if (solid(grid, x + 1, y)) return SpikeFacing::Left;
    return SpikeFacing::Up;
}

bool SpikeFacings::update(const TileGrid& grid) {
    // Width is compared too, since the same bytes in rows of another length give other neighbours.
    if (grid.columns == seenColumns && grid.tiles == seenTiles) return false;
    seenTiles = grid.tiles;
    seenColumns = grid.columns;
    facings.assign(grid.tiles.size(), static_cast<std::uint8_t>(SpikeFacing::Up));
    for (std::size_t cell = 0; cell < grid.tiles.size(); ++cell) {
        if (grid.tiles[cell] != TileSpike) continue;
        const int x = static_cast<int>(cell % grid.columns), y = static_cast<int>(cell / grid.columns);
        facings[cell] = static_cast<std::uint8_t>(spikeFacing(grid, x, y));
    }
    return true;
}
