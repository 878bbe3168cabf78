#pragma once

#include <glm/vec2.hpp>
#include <optional>

class TileGrid;

// Where a character with half extents `halfSize` (world pixels) stands in a cell: its box
// centred across the cell and resting on the cell's bottom, reaching up as far as its height
// takes it (Jane, 16 x 32, fills the cell and the one above).
glm::vec2 standingIn(glm::ivec2 cell, glm::vec2 halfSize);

// The cell nearest `from` where such a box standing in it overlaps only empty cells of the
// grid, searched outward from `from` (brought onto the grid first). Nearest by squared
// distance in cells; of two as near, the upper, then the left one. None when no cell of the
// grid has room.
std::optional<glm::ivec2> nearestFreeCell(const TileGrid& grid, glm::ivec2 from, glm::vec2 halfSize);
