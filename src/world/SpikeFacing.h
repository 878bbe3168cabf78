#pragma once

#include <cstdint>
#include <vector>

#include "world/TileGrid.h"

// Which way a spike's points face. A spike is fixed to a solid neighbour ("Floor" or
// "Wall") and points away from it: up on a floor, down under a ceiling, sideways off a wall.
// Only the look: a spike kills wherever its cell is touched, whichever way it faces.
enum class SpikeFacing : std::uint8_t { Up, Down, Left, Right };

// The facing of the spike at cell (x, y), from its neighbours: up with a solid cell below;
// otherwise down with one above; otherwise right off a solid cell on the left, left off one
// on the right; up, as the art is drawn, when it is fixed to nothing solid (a spike on a
// spike, or standing free). Outside the grid counts as empty.
SpikeFacing spikeFacing(const TileGrid& grid, int x, int y);

// The facings of a whole grid, one byte per cell (SpikeFacing; Up for every other kind),
// worked out again only when the grid's tiles differ from those they were worked out from.
class SpikeFacings {
public:
    // Brings the facings up to date with `grid`; true when they had to be worked out.
    bool update(const TileGrid& grid);
    SpikeFacing at(std::size_t cell) const { return static_cast<SpikeFacing>(facings[cell]); }

private:
    std::vector<std::uint8_t> seenTiles;  // the tiles the facings were worked out from
    std::vector<std::uint8_t> facings;
    std::uint32_t seenColumns = 0;
};
