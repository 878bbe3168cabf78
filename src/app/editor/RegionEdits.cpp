/*
 * Converts between a block of the world and a self-contained region. `copyRegion` reads tiles and
 * entities out with positions relative to the block's corner, and `placeRegion` works out the edit
 * that would put such a region back elsewhere. Neither changes the world: the result is a list of
 * tile and entity changes for the caller to commit.
 */
#include "app/editor/RegionEdits.h"

#include <algorithm>
#include <glm/common.hpp>

#include "app/level/LevelStore.h"
#include "world/Entity.h"
#include "world/World.h"

namespace {

// What a region carries: the entities a level file can make again.
bool carried(const LevelRecord& record) {
    return record.typeId == TypeHatman || record.typeId == TypeProjectile;
}

glm::vec2 cornerOf(glm::ivec2 cell) {
    return glm::vec2(cell) * TileSize;
}

}  // namespace

CellRect cellsBetween(glm::ivec2 a, glm::ivec2 b) {
    return CellRect::spanning(a, b).clippedTo(LevelColumns, LevelRows);
}

LevelRegion copyRegion(const World& world, CellRect cells) {
    LevelRegion region;
    if (cells.empty()) return region;
    region.columns = static_cast<std::uint32_t>(cells.size().x);
    region.rows = static_cast<std::uint32_t>(cells.size().y);
    // Widened before the multiplication, so the product is formed in size_t.
    region.tiles.reserve(static_cast<std::size_t>(region.columns) * region.rows);
    for (int y = 0; y < cells.size().y; ++y)
        for (int x = 0; x < cells.size().x; ++x)
            region.tiles.push_back(world.tileMap.getTile(cells.min.x + x, cells.min.y + y));
    // Entity positions are stored as offsets from this corner, which lets `placeRegion` add a new
    // corner to move them.
    const glm::vec2 origin = cornerOf(cells.min);
    for (const Entity* entity : world.entities) {
        const auto record = levelRecordOf(*entity);
        // An entity belongs to the block by its position alone, even if its body overlaps
        // neighbouring cells.
        if (!record || !carried(*record) || !cells.holds(record->position)) continue;
        region.entities.push_back({record->typeId, record->position - origin});
    }
    return region;
}

RegionPlacement placeRegion(const World& world, const LevelRegion& region, glm::ivec2 corner,
                            const NewEntityId& newId, CellRect cleared) {
    RegionPlacement placed;
    EditStep& step = placed.step;
    const auto& list = world.entities;
    // From the back, so that each removal leaves the indices of those still to come.
    if (!cleared.empty())
        for (std::size_t i = list.size(); i-- > 0;) {
            const auto record = levelRecordOf(*list[i]);
            if (record && carried(*record) && cleared.holds(record->position))
                step.entities.push_back({false, list[i]->entityId, static_cast<std::uint32_t>(i), *record});
        }

    const TileGrid& map = world.tileMap;
    for (std::uint32_t y = 0; y < region.rows; ++y)
        for (std::uint32_t x = 0; x < region.columns; ++x) {
            const glm::ivec2 cell = corner + glm::ivec2(static_cast<int>(x), static_cast<int>(y));
            if (cell.x < 0 || cell.y < 0 || cell.x >= static_cast<int>(map.columns) ||
                cell.y >= static_cast<int>(map.rows)) {
                ++placed.cellsOutside;
                continue;
            }
            // Tiles are numbered row by row: in a map 100 columns wide, cell (3, 2) is index 203.
            const auto index =
                static_cast<std::uint32_t>(cell.x) + map.columns * static_cast<std::uint32_t>(cell.y);
            const std::uint8_t before = map.tiles[index], after = region.tileAt(x, y);
            // Cells that already hold the wanted tile are left out of the step.
            if (before != after) step.tiles.push_back({index, before, after});
        }

    // Appended after the removals have been made.
    std::size_t next = list.size() - step.entities.size();
    for (const LevelRecord& entity : region.entities) {
        // Undoes the subtraction in `copyRegion`, with the new corner in place of the old one.
        const LevelRecord record{entity.typeId, cornerOf(corner) + entity.position};
        // Entities are judged by their own position, separately from the cells. Rejected ones use
        // up neither an id nor an index.
        if (!carried(record) || !insideLevel(record.position)) {
            ++placed.entitiesOutside;
            continue;
        }
        step.entities.push_back({true, newId(), static_cast<std::uint32_t>(next++), record});
    }
    return placed;
}
