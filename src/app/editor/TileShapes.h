#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "app/editor/CellRect.h"
#include "app/editor/EditHistory.h"
#include "world/TileGrid.h"

// The editor's shape tools on a plain tile grid, free of GL so that tests and benchmarks can
// call them alone. Each lays a tile kind down (TileEmpty erases) and appends one TileChange
// per cell it changed; cells that already hold the kind are left out.

// Fills the area of `start`'s kind that steps to the four neighbours reach inside the grid.
// Does nothing when `start` lies outside the grid or already holds `kind`. Works run by run
// along the rows with a stack of seed cells (one per run found above or below a filled
// run): no recursion, and allocations only as that stack and `changes` grow, never one per cell.
void fillArea(TileGrid& grid, glm::ivec2 start, std::uint8_t kind, std::vector<TileChange>& changes);

// Lays `kind` on the cells of `rect` that lie on the grid; hollow: on its one-cell border
// only, the border of the whole rectangle, so that a rectangle reaching past the level's
// edge has no side drawn along that edge.
void drawRectangle(TileGrid& grid, CellRect rect, bool hollow, std::uint8_t kind,
                   std::vector<TileChange>& changes);
