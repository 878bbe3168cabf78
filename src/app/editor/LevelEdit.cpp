/*
 * Carries out edit steps on the world in either direction, and the small immediate changes of a
 * stroke or drag. A step lists tile changes, entity changes and perhaps a player move, each with
 * what undoing it needs. Entities are matched by id, since their index may have shifted.
 */
#include "app/editor/LevelEdit.h"

#include "app/level/LevelStore.h"
#include "world/EObject.h"
#include "world/World.h"

void LevelEdit::apply(const EditStep& step, bool forward) {
    edited.flushPendingRemoval();
    auto& tiles = edited.tileMap.tiles;
    if (forward) {
        // Cells beyond the grid are skipped, here and when undoing.
        for (const TileChange& change : step.tiles)
            if (change.cell < tiles.size()) tiles[change.cell] = change.after;
        for (const EntityChange& change : step.entities) change.added ? add(change) : take(change);
        if (step.movesPlayer) edited.movePlayer(step.playerAfter);
        return;
    }
    // Undone last to first, because each index holds only for the list as it stood at that change.
    // Removals recorded at 2 and then 1 come back at 1 and then 2.
    for (auto it = step.entities.rbegin(); it != step.entities.rend(); ++it) it->added ? take(*it) : add(*it);
    for (const TileChange& change : step.tiles)
        if (change.cell < tiles.size()) tiles[change.cell] = change.before;
    if (step.movesPlayer) edited.movePlayer(step.playerBefore);
}

void LevelEdit::setTile(std::uint32_t cell, std::uint8_t kind) {
    auto& tiles = edited.tileMap.tiles;
    if (cell < tiles.size()) tiles[cell] = kind;
}

void LevelEdit::movePlayer(glm::vec2 to) {
    edited.movePlayer(to);
}

std::uint32_t LevelEdit::newEntityId() {
    return edited.newEntityId();
}

const TileGrid& LevelEdit::tiles() const {
    return edited.tileMap;
}

void LevelEdit::add(const EntityChange& change) {
    EObject* made = makeLevelEntity(edited, change.record);  // owned by the world once inserted
    if (!made) return;
    // The remade entity gets its recorded id again, so that later steps can still find it.
    made->entityId = change.id;
    edited.insertEntity(change.index, made);
}

void LevelEdit::take(const EntityChange& change) {
    // Play between edits may have added or removed others: the id finds it wherever it is.
    if (Entity* entity = edited.findEntity(change.id)) edited.removeNow(entity);
}
