#pragma once

#include <cstdint>
#include <vector>

// The level's terrain as the simulation sees it: a grid of one-byte tile kinds
// (LevelGeometry.h), cell (x, y) at tiles[x + y * columns], rows from the top.
class TileGrid {
public:
    TileGrid() = default;

    // Replaces the grid with columns x rows cells of kind 0 ("Floor", not empty).
    void resize(std::uint32_t columns, std::uint32_t rows);
    // Outside the grid: setTile does nothing and getTile answers TileEmpty.
    void setTile(int x, int y, std::uint8_t kind);
    std::uint8_t getTile(int x, int y) const;

    std::uint32_t columns = 0;
    std::uint32_t rows = 0;
    std::vector<std::uint8_t> tiles;  // exactly columns x rows bytes
};
