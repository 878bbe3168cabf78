#include "app/editor/TileShapes.h"

#include <algorithm>
#include <cstddef>

namespace {

// Sets one cell and notes the change.
void lay(TileGrid& grid, std::size_t index, std::uint8_t kind, std::vector<TileChange>& changes) {
    std::uint8_t& tile = grid.tiles[index];
    if (tile == kind) return;
    changes.push_back({static_cast<std::uint32_t>(index), tile, kind});
    tile = kind;
}

}  // namespace

void fillArea(TileGrid& grid, glm::ivec2 start, std::uint8_t kind, std::vector<TileChange>& changes) {
    const int columns = static_cast<int>(grid.columns), rows = static_cast<int>(grid.rows);
    if (start.x < 0 || start.y < 0 || start.x >= columns || start.y >= rows) return;
    if (grid.tiles.size() < static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)) return;
    const auto at = [columns](int x, int y) {
        return static_cast<std::size_t>(x) + static_cast<std::size_t>(columns) * static_cast<std::size_t>(y);
    };
    const std::uint8_t area = grid.tiles[at(start.x, start.y)];
    if (area == kind) return;

    // Every cell laid stops being `area`, so nothing is visited twice and no marks are needed.
    std::vector<glm::ivec2> seeds{start};
    while (!seeds.empty()) {
        const glm::ivec2 seed = seeds.back();
        seeds.pop_back();
        if (grid.tiles[at(seed.x, seed.y)] != area) continue;  // filled since it was pushed
        // The whole run of the area's kind through the seed along its row.
        int left = seed.x, right = seed.x;
        while (left > 0 && grid.tiles[at(left - 1, seed.y)] == area) --left;
        while (right + 1 < columns && grid.tiles[at(right + 1, seed.y)] == area) ++right;
        for (int x = left; x <= right; ++x) lay(grid, at(x, seed.y), kind, changes);
        // One seed per run of the area's kind in the rows above and below the run.
        for (const int y : {seed.y - 1, seed.y + 1}) {
            if (y < 0 || y >= rows) continue;
            bool inRun = false;
            for (int x = left; x <= right; ++x) {
                const bool open = grid.tiles[at(x, y)] == area;
                if (open && !inRun) seeds.push_back({x, y});
                inRun = open;
            }
        }
    }
}

void drawRectangle(TileGrid& grid, CellRect rect, bool hollow, std::uint8_t kind,
                   std::vector<TileChange>& changes) {
    const CellRect shown = rect.clippedTo(grid.columns, grid.rows);
    if (shown.empty() || grid.tiles.size() < static_cast<std::size_t>(grid.columns) * grid.rows) return;
    for (int y = shown.min.y; y <= shown.max.y; ++y) {
        const bool edgeRow = y == rect.min.y || y == rect.max.y;
        for (int x = shown.min.x; x <= shown.max.x; ++x) {
            if (hollow && !edgeRow && x != rect.min.x && x != rect.max.x) {
                x = std::max(x, rect.max.x - 1);  // straight across the inside to the right side
                continue;
            }
            lay(grid, static_cast<std::size_t>(x) + static_cast<std::size_t>(grid.columns) * y, kind,
                changes);
        }
    }
}
