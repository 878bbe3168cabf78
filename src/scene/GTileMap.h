#pragma once

#include <cstdint>
#include <vector>

#include "scene/GSprite.h"
#include "scene/TileOverview.h"
#include "world/SpikeFacing.h"
#include "world/TileGrid.h"

// The drawing of a tile grid: one sprite per kind, equal neighbours of a row drawn as one
// stretched quad whose texture repeats. A spike's art is turned to point away from the solid
// tile it is fixed to (SpikeFacing: drawn as it is on a floor, upside down under a ceiling,
// a quarter turn off a wall), so spikes of one kind but different facings are different
// runs. Where a cell is smaller than OverviewCellPixels window pixels, the whole grid is one
// quad instead, a texel per cell (TileOverview). The grid is read at each draw, never
// written; the facings are worked out again when its tiles have changed.
class GTileMap : public GElement {
public:
    // Kinds 0 to 7 can be drawn, when tileSprites has an entry for them.
    static constexpr std::size_t DrawableKinds = 8;
    // Below this many window pixels a cell, tile art cannot be made out.
    static constexpr float OverviewCellPixels = 4.f;

    // `grid` is borrowed and must outlive the map.
    explicit GTileMap(const TileGrid& grid);

    // Draws the runs of each row; nothing without a tile sprite 0 of positive height,
    // whose height is the drawn cell size.
    void draw(GHandler& handler) override;
    // Tiles take no part in picking.
    void drawShape(GHandler& handler) override;

    const TileGrid& grid;
    // Sprite of each kind, indexed by kind. Drawing leaves each sprite stretched over the
    // last run it drew (width, uvMax.x, position and, for spikes, turn change).
    std::vector<GSprite> tileSprites;
    // The far view's texture, for tests.
    const TileOverview& farView() const { return overview; }

private:
    // True when every drawable kind's run lies on whole window pixels, texels included,
    // under the handler's present layer and placement.
    bool runsOnWholePixels(const GHandler& handler, float cellSize) const;
    void drawRun(GHandler& handler, std::uint8_t kind, SpikeFacing facing, std::uint32_t length,
                 std::uint32_t endColumn, std::uint32_t row, float cellSize);

    TileOverview overview;
    SpikeFacings facings;
};
