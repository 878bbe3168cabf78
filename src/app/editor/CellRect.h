#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

// A rectangle of level cells, both corners included; empty when max < min on either axis.
// Free of GL: the shape tools, regions and their tests share it.
struct CellRect {
    glm::ivec2 min{0, 0};
    glm::ivec2 max{-1, -1};

    // The rectangle spanned by two corner cells given in any order.
    static CellRect spanning(glm::ivec2 a, glm::ivec2 b);
    bool empty() const { return max.x < min.x || max.y < min.y; }
    glm::ivec2 size() const { return empty() ? glm::ivec2(0, 0) : max - min + 1; }
    bool contains(glm::ivec2 cell) const {
        return cell.x >= min.x && cell.y >= min.y && cell.x <= max.x && cell.y <= max.y;
    }
    // Whether a world position lies on one of its cells.
    bool holds(glm::vec2 world) const;
    // The part that lies on a grid of columns x rows cells; empty when none does.
    CellRect clippedTo(std::uint32_t columns, std::uint32_t rows) const;
};
