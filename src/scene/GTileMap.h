#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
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
    // From now on the cells among `cells` (whole cells) that hold `kind` are drawn with
    // variantSprite instead of their kind's sprite: a checkpoint Jane touched shows its flag
    // raised. Cheap when the cells are those of the last call, so it may come every update.
    void showVariant(const std::vector<glm::ivec2>& cells, std::uint8_t kind);

    const TileGrid& grid;
    // Sprite of each kind, indexed by kind. Drawing leaves each sprite stretched over the
    // last run it drew (width, uvMax.x, position and, for spikes, turn change).
    std::vector<GSprite> tileSprites;
    // The look of the cells showVariant names; drawing stretches it as it does a kind's.
    GSprite variantSprite;
    // The far view's texture, for tests.
    const TileOverview& farView() const { return overview; }

private:
    // True when every drawable kind's run lies on whole window pixels, texels included,
    // under the handler's present layer and placement.
    bool runsOnWholePixels(const GHandler& handler, float cellSize) const;
    static void drawRun(GHandler& handler, GSprite& sprite, std::uint32_t length, std::uint32_t endColumn,
                        std::uint32_t row, float cellSize);
    // Emits the runs of row y that reach [left, right] (local pixels); cells of `variants`
    // (columns of this row, ascending) are runs of their own look.
    void drawRow(GHandler& handler, std::uint32_t y, const std::uint32_t* variants, std::size_t variantCount,
                 float left, float right, float cellSize);

    TileOverview overview;
    SpikeFacings facings;
    std::vector<glm::ivec2> variantCells;   // as showVariant was last given them
    std::vector<glm::ivec2> variantsByRow;  // the same, by row, then column
    std::uint8_t variantKind = 0;
    std::vector<std::uint32_t> variantColumns;  // draw's scratch: a steady frame allocates nothing
};
