// Undo and redo: applying a recorded edit in either direction.
#include <utility>

#include "app/editor/LevelEditor.h"
#include "app/level/LevelStore.h"
#include "world/EObject.h"
#include "world/World.h"

namespace {

bool sameEntity(const Entity* entity, const LevelRecord& record) {
    const auto kept = levelRecordOf(*entity);
    return kept && kept->typeId == record.typeId && kept->position == record.position;
}

}  // namespace

void LevelEditor::undo() {
    travel(false);
}

void LevelEditor::redo() {
    travel(true);
}

void LevelEditor::travel(bool forward) {
    if (stroking) endStroke();  // a stroke in progress is the newest edit
    world.flushPendingRemoval();
    const EditStep* step = forward ? history.redo() : history.undo();
    if (!step) {
        status.showMessage(forward ? "Nothing to redo" : "Nothing to undo", EditorStatus::MessageSeconds);
        return;
    }
    apply(*step, forward);
    forgetRoute();
    status.showMessage((forward ? "Redid: " : "Undid: ") + step->describe(), EditorStatus::MessageSeconds);
    // Back at what the file holds: the changes this run kept for it are gone from the level.
    if (!unsaved() && recovery.wrote(filePath)) recovery.drop(filePath);
}

void LevelEditor::recordEdit(EditStep step) {
    if (step.empty()) return;
    history.record(std::move(step));
    forgetRoute();
}

void LevelEditor::apply(const EditStep& step, bool forward) {
    auto& tiles = world.tileMap.tiles;
    if (forward) {
        for (const TileChange& change : step.tiles)
            if (change.cell < tiles.size()) tiles[change.cell] = change.after;
        for (const EntityChange& change : step.entities) {
            if (change.added)
                addEntity(change.index, change.record);
            else
                takeEntity(change.index, change.record);
        }
        if (step.movesPlayer) world.movePlayer(step.playerAfter);
        if (step.fileBefore != step.fileAfter) filePath = step.fileAfter;
        return;
    }
    for (auto it = step.entities.rbegin(); it != step.entities.rend(); ++it) {
        if (it->added)
            takeEntity(it->index, it->record);
        else
            addEntity(it->index, it->record);
    }
    for (const TileChange& change : step.tiles)
        if (change.cell < tiles.size()) tiles[change.cell] = change.before;
    if (step.movesPlayer) world.movePlayer(step.playerBefore);
    if (step.fileBefore != step.fileAfter) filePath = step.fileBefore;
}

void LevelEditor::addEntity(std::uint32_t index, const LevelRecord& record) {
    EObject* made = makeLevelEntity(world, record);  // owned by the world through `entities`
    if (made) world.insertEntity(index, made);
}

void LevelEditor::takeEntity(std::uint32_t index, const LevelRecord& record) {
    // The entity is named by its type and position: play between edits may have added or
    // removed others before it.
    const auto& list = world.entities;
    std::size_t found = list.size();
    if (index < list.size() && sameEntity(list[index], record)) {
        found = index;
    } else {
        for (std::size_t i = list.size(); i-- > 0;)
            if (sameEntity(list[i], record)) {
                found = i;
                break;
            }
    }
    if (found == list.size()) return;
    world.removeNow(list[found]);
}
