// Painting strokes with the left button and dragging the player with the other.
#include <algorithm>
#include <utility>

#include "app/editor/CellLine.h"
#include "app/editor/LevelEditor.h"
#include "world/EPlayer.h"
#include "world/World.h"

void LevelEditor::paint(glm::vec2 at) {
    TileGrid& map = world.tileMap;
    const glm::ivec2 cell = cellUnder(at);
    if (!stroking) {
        stroking = true;
        strokeRefused = false;
        stroke = EditStep();
        lastCell = cell;
        strokeSlot.assign(map.tiles.size(), -1);
    }
    if (!strokeRefused && !insideLevel(at)) {
        strokeRefused = true;  // said once a stroke
        refuseOutside("nothing painted");
    }
    const auto kind = static_cast<std::uint8_t>(brush);  // -1 stores 255, empty
    // Every cell between the last frame's cursor and this one's, so a fast drag leaves no gap.
    forEachCellOnLine(lastCell.x, lastCell.y, cell.x, cell.y, [&](int x, int y) {
        if (x < 0 || y < 0 || x >= static_cast<int>(map.columns) || y >= static_cast<int>(map.rows)) return;
        const std::size_t index = static_cast<std::size_t>(x) + map.columns * static_cast<std::size_t>(y);
        if (index >= map.tiles.size() || index >= strokeSlot.size()) return;
        std::int32_t& slot = strokeSlot[index];
        if (slot < 0) {
            if (map.tiles[index] == kind) return;
            slot = static_cast<std::int32_t>(stroke.tiles.size());
            stroke.tiles.push_back({static_cast<std::uint32_t>(index), map.tiles[index], kind});
        }
        stroke.tiles[static_cast<std::size_t>(slot)].after = kind;
        map.tiles[index] = kind;
    });
    lastCell = cell;
}

void LevelEditor::endStroke() {
    stroking = false;
    for (const TileChange& change : stroke.tiles)
        if (change.cell < strokeSlot.size()) strokeSlot[change.cell] = -1;
    auto& tiles = stroke.tiles;
    tiles.erase(
        std::remove_if(tiles.begin(), tiles.end(), [](const TileChange& c) { return c.before == c.after; }),
        tiles.end());
    recordEdit(std::move(stroke));
    stroke = EditStep();
}

void LevelEditor::dragPlayer(glm::vec2 at) {
    if (!dragging) {
        dragging = true;
        dragRefused = false;
        dragFrom = world.player->position;
    }
    if (insideLevel(at)) {
        world.movePlayer(at);
    } else if (!dragRefused) {
        // The player stays where the drag last was inside; said once a drag.
        dragRefused = true;
        refuseOutside("the player stays inside");
    }
}
