#pragma once

#include <cstdint>
#include <vector>

#include "world/GSprite.h"
#include "world/LevelGeometry.h"

// The level's terrain: a grid of one-byte tile kinds drawn with one sprite per kind.
// Equal neighbours of a row are drawn as one stretched quad whose texture repeats.
class GTileMap : public GElement {
public:
    // Kinds 0 to 7 can be drawn, when tileSprites has an entry for them.
    static constexpr std::size_t DrawableKinds = 8;

    GTileMap();

    // Replaces the grid with columns x rows cells of kind 0 ("Floor", not empty).
    void resize(std::uint32_t columns, std::uint32_t rows);
    // Outside the grid: setTile does nothing and getTile answers TileEmpty.
    void setTile(int x, int y, std::uint8_t kind);
    std::uint8_t getTile(int x, int y) const;

    // Draws the runs of each row; nothing without a tile sprite 0 of positive height,
    // whose height is the drawn cell size.
    void draw(GHandler& handler) override;
    // Tiles take no part in picking.
    void drawShape(GHandler& handler) override;

    std::uint32_t columns = 0;
    std::uint32_t rows = 0;
    // Cell (x, y) is tiles[x + y * columns], rows from the top; exactly columns x rows bytes.
    std::vector<std::uint8_t> tiles;
    // Sprite of each kind, indexed by kind. Drawing leaves each sprite stretched over the
    // last run it drew (width, uvMax.x and position change).
    std::vector<GSprite> tileSprites;

private:
    // True when every drawable kind's run lies on whole window pixels, texels included,
    // under the handler's present layer and placement.
    bool runsOnWholePixels(const GHandler& handler, float cellSize) const;
    void drawRun(GHandler& handler, std::uint8_t kind, std::uint32_t length, std::uint32_t endColumn,
                 std::uint32_t row, float cellSize);
};
