#include "app/editor/FreeCell.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "world/LevelGeometry.h"
#include "world/TileGrid.h"

namespace {

// The cells a standing box covers, as offsets from the cell it stands in.
struct Footprint {
    int left = 0, right = 0, top = 0;  // bottom is always 0
};

Footprint footprintOf(glm::vec2 halfSize) {
    const glm::vec2 box = standingIn({0, 0}, halfSize);
    Footprint f;
    f.left = static_cast<int>(std::floor((box.x - halfSize.x) / TileSize));
    f.right = static_cast<int>(std::ceil((box.x + halfSize.x) / TileSize)) - 1;
    f.top = static_cast<int>(std::floor((box.y - halfSize.y) / TileSize));
    return f;
}

bool roomAt(const TileGrid& grid, glm::ivec2 cell, const Footprint& f) {
    const int columns = static_cast<int>(grid.columns), rows = static_cast<int>(grid.rows);
    if (cell.x + f.left < 0 || cell.x + f.right >= columns || cell.y + f.top < 0 || cell.y >= rows)
        return false;
    for (int y = cell.y + f.top; y <= cell.y; ++y)
        for (int x = cell.x + f.left; x <= cell.x + f.right; ++x)
            if (grid.getTile(x, y) != TileEmpty) return false;
    return true;
}

}  // namespace

glm::vec2 standingIn(glm::ivec2 cell, glm::vec2 halfSize) {
    return {(static_cast<float>(cell.x) + 0.5f) * TileSize,
            static_cast<float>(cell.y + 1) * TileSize - halfSize.y};
}

std::optional<glm::ivec2> nearestFreeCell(const TileGrid& grid, glm::ivec2 from, glm::vec2 halfSize) {
    const int columns = static_cast<int>(grid.columns), rows = static_cast<int>(grid.rows);
    if (columns <= 0 || rows <= 0) return std::nullopt;
    from = {std::clamp(from.x, 0, columns - 1), std::clamp(from.y, 0, rows - 1)};
    const Footprint f = footprintOf(halfSize);

    // Rings of cells at growing Chebyshev distance r; every cell of ring r is at least r * r
    // away, so once that passes the best found, nothing nearer is left.
    std::optional<glm::ivec2> best;
    std::tuple<int, int, int> bestKey{0, 0, 0};  // squared distance, dy, dx
    const int farthest = std::max(columns, rows);
    for (int r = 0; r <= farthest && !(best && r * r > std::get<0>(bestKey)); ++r) {
        for (int dy = -r; dy <= r; ++dy) {
            const int y = from.y + dy;
            if (y < 0 || y >= rows) continue;
            // Inner rows of the ring hold only its two ends.
            const int step = (dy == -r || dy == r || r == 0) ? 1 : 2 * r;
            for (int dx = -r; dx <= r; dx += step) {
                const glm::ivec2 cell{from.x + dx, y};
                if (cell.x < 0 || cell.x >= columns) continue;
                const std::tuple<int, int, int> key{dx * dx + dy * dy, dy, dx};
                if (best && !(key < bestKey)) continue;
                if (!roomAt(grid, cell, f)) continue;
                best = cell;
                bestKey = key;
            }
        }
    }
    return best;
}
