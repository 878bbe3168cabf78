#pragma once

#include <cstdlib>
#include <glm/vec2.hpp>

#include "world/LevelGeometry.h"

// Calls visit(x, y) for every cell of the straight line from cell (x0, y0) to (x1, y1),
// both ends included, one cell per step along the longer axis (Bresenham): the cells a
// fast drag passed over between two frames.
template <typename Visit>
void forEachCellOnLine(int x0, int y0, int x1, int y1, Visit visit) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        visit(x0, y0);
        if (x0 == x1 && y0 == y1) return;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

// The cell under a world position. A camera sent far off by a wild level file keeps the
// cell a small int, so a stroke's line from the last cell stays short.
inline glm::ivec2 cellUnder(glm::vec2 world) {
    constexpr int Far = 1 << 16;
    return {cellOf(world.x, -Far, Far), cellOf(world.y, -Far, Far)};
}
