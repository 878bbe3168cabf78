/*
 * Builds, clips and tests rectangles of cells whose two corners both belong to them.
 */
#include "app/editor/CellRect.h"

#include <algorithm>
#include <cstddef>

#include "world/LevelGeometry.h"

CellRect CellRect::spanning(glm::ivec2 a, glm::ivec2 b) {
    CellRect rect;
    rect.min = {std::min(a.x, b.x), std::min(a.y, b.y)};
    rect.max = {std::max(a.x, b.x), std::max(a.y, b.y)};
    return rect;
}

CellRect CellRect::clippedTo(std::uint32_t columns, std::uint32_t rows) const {
    CellRect clipped;
    clipped.min = {std::max(min.x, 0), std::max(min.y, 0)};
    // Compared as 64-bit so that a grid wider than int's range cannot wrap.
    clipped.max.x = static_cast<int>(std::min<std::int64_t>(max.x, static_cast<std::int64_t>(columns) - 1));
    clipped.max.y = static_cast<int>(std::min<std::int64_t>(max.y, static_cast<std::int64_t>(rows) - 1));
    // Clipping can cross the corners: 0 columns makes max.x -1 while min.x is at least 0. Such a
    // result becomes the default rectangle.
    if (clipped.empty()) return CellRect();
    return clipped;
}

bool CellRect::holds(glm::vec2 world) const {
    if (empty()) return false;
    // The + 1 makes the included last cell an excluded edge: cells 2 to 4 span 2 * TileSize up to,
    // but not including, 5 * TileSize.
    const glm::vec2 low = glm::vec2(min) * TileSize, high = glm::vec2(max + 1) * TileSize;
    return world.x >= low.x && world.y >= low.y && world.x < high.x && world.y < high.y;
}
