/*
 * Changes the level and keeps its undo history and file path in step with it. A committed step is
 * applied and then recorded, while strokes and player drags alter the level as they go and are
 * recorded when they end, without being applied again. Undo and redo share one path, which applies
 * the step the history returns. Listeners are called last, once level, history and path agree.
 */
#include "app/editor/EditSession.h"

#include <algorithm>
#include <utility>

#include "world/EPlayer.h"
#include "world/TileGrid.h"
#include "world/World.h"

void EditSession::commit(EditStep step) {
    if (strokeOpen) endStroke();  // the newer edit comes after it
    if (step.empty()) return;
    level.apply(step, true);
    // Read before the step is moved into the history below.
    if (step.fileBefore != step.fileAfter) filePath = step.fileAfter;
    history.record(std::move(step));
    changed();
}

void EditSession::stroke(std::uint32_t cell, std::uint8_t kind) {
    const TileGrid& grid = level.tiles();
    if (cell >= grid.tiles.size()) return;
    if (!strokeOpen) {
        strokeOpen = true;
        openStroke = EditStep();
        openStroke.kind = EditKind::Stroke;
        strokeSlot.assign(grid.tiles.size(), -1);
    }
    std::int32_t& slot = strokeSlot[cell];
    if (slot < 0) {
        // Only a cell new to the stroke is skipped here. One already in it goes on even when
        // painted back: a tile of kind 1 painted 2, then 1, ends with before and after both 1, and
        // endStroke drops it.
        if (grid.tiles[cell] == kind) return;
        slot = static_cast<std::int32_t>(openStroke.tiles.size());
        openStroke.tiles.push_back({cell, grid.tiles[cell], kind});
    }
    openStroke.tiles[static_cast<std::size_t>(slot)].after = kind;
    level.setTile(cell, kind);
}

void EditSession::endStroke() {
    if (!strokeOpen) return;
    strokeOpen = false;
    auto& tiles = openStroke.tiles;
    for (const TileChange& change : tiles)
        if (change.cell < strokeSlot.size()) strokeSlot[change.cell] = -1;
    tiles.erase(
        std::remove_if(tiles.begin(), tiles.end(), [](const TileChange& c) { return c.before == c.after; }),
        tiles.end());
    if (openStroke.empty()) return;
    history.record(std::move(openStroke));  // laid already
    openStroke = EditStep();
    changed();
}

void EditSession::dragPlayer(glm::vec2 to) {
    const EPlayer* jane = level.world().player;
    if (!jane) return;
    if (!dragOpen) {
        dragOpen = true;
        // Taken once, before the first move, so the recorded step leads back to the start however
        // many moves follow.
        dragFrom = jane->position;
    }
    level.movePlayer(to);
}

void EditSession::endPlayerDrag() {
    if (!dragOpen) return;
    dragOpen = false;
    const EPlayer* jane = level.world().player;
    if (!jane || jane->position == dragFrom) return;
    EditStep step;
    step.kind = EditKind::PlayerMove;
    step.movesPlayer = true;
    step.playerBefore = dragFrom;
    step.playerAfter = jane->position;
    history.record(std::move(step));  // moved already
    changed();
}

const EditStep* EditSession::travel(bool forward) {
    endStroke();  // a stroke in progress is the newest edit
    // If endStroke has just recorded a stroke, that dropped the undone steps, so a redo finds
    // nothing here.
    const EditStep* step = forward ? history.redo() : history.undo();
    if (!step) return nullptr;
    level.apply(*step, forward);
    if (step->fileBefore != step->fileAfter) filePath = forward ? step->fileAfter : step->fileBefore;
    changed();
    return step;
}

bool EditSession::unsaved() const {
    // Positions are compared, not levels: saved at 3, an undo to 2 counts as unsaved and a redo to
    // 3 as saved again. An open stroke is not in the history yet, so it is asked separately.
    return history.position() != savedPositionOf(filePath) || (strokeOpen && !openStroke.tiles.empty());
}

std::uint64_t EditSession::savedPositionOf(const std::string& path) const {
    const auto found = savedPositions.find(path);
    return found == savedPositions.end() ? 0 : found->second;
}

void EditSession::changed() {
    for (const auto& listener : listeners) listener();
}
