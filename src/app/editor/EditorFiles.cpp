// Loading and saving the level, and saving the proven route, from the editor, and what the
// status line says of it.
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "app/Game.h"
#include "app/editor/LevelEditor.h"
#include "app/level/LevelStore.h"
#include "app/level/RecoveryFile.h"
#include "app/level/Replay.h"
#include "world/EPlayer.h"
#include "world/World.h"

namespace {

// Moves a whole level between disk and the edited world, and makes each load an edit like any
// other. openLevel reads the file, has unsaved work written to the recovery file, swaps the world
// through replaceLevel and records the returned step. savedPositions holds, per path, the history
// position of its last load or save, and unsaved() compares the current position with it. A
// successful save moves that mark and drops the recovery file. The proven route is saved beside
// the level, under a name derived from filePath.
constexpr float FailureSeconds = 5.f;  // a failure stays on screen longer than a success

// The file's name without its folder, as the status line shows it.
std::string shownName(const std::string& path) {
    // With no '/' in the path, find_last_of gives npos, and npos + 1 wraps to 0, so the whole
    // string is returned. "levels/a.lvl" gives "a.lvl".
    return path.substr(path.find_last_of('/') + 1);
}

}  // namespace

bool LevelEditor::loadLevel() {
    return openLevel(filePath);
}

bool LevelEditor::openLevel(const std::string& path) {
    if (stroking) endStroke();
    // Read first: a file that cannot be read changes nothing.
    LevelFile level;
    const LevelFileResult read = readLevel(path, level);
    if (!read.ok) {
        status.showMessage("Could not load " + shownName(path) + ": " + read.error, FailureSeconds);
        return false;
    }
    // The changes about to be replaced stay in the undo history; the recovery file keeps them
    // past the process too.
    std::string keptNote;
    // Must run before replaceLevel and before filePath changes: the keeper is handed the old path
    // together with the world that still holds the old level.
    if (unsaved()) {
        const RecoveryKeeper::Outcome kept = recovery.keepNow(filePath, true, world);
        const std::string keptIn = shownName(recovery::pathFor(filePath));
        // A failure here does not stop the load. It is only added to the final message, which then
        // stays up for FailureSeconds.
        if (kept.kind == RecoveryKeeper::Outcome::Kind::Failed) {
            std::cerr << "Could not keep unsaved changes in " << kept.path << ": " << kept.error << "\n";
            keptNote = ". Could not keep the unsaved changes to " + shownName(filePath) + " in " + keptIn +
                       ": " + kept.error + " (Ctrl+Z brings them back)";
        } else {
            keptNote = ". Unsaved changes to " + shownName(filePath) + " kept in " + keptIn;
        }
    }
    // replaceLevel has already changed the world when it returns, so the step is only recorded
    // here, not applied. Both paths go into it because the load also changes which file the editor
    // works on.
    EditStep step = replaceLevel(level, EditKind::Load);
    step.fileBefore = filePath;
    step.fileAfter = path;
    filePath = path;
    recordEdit(std::move(step));
    // Taken after recordEdit, so the position includes the load itself and the fresh level does
    // not count as unsaved.
    savedPositions[filePath] = history.position();
    status.showMessage("Loaded " + shownName(filePath) + keptNote,
                       keptNote.empty() ? EditorStatus::MessageSeconds : FailureSeconds);
    // Comes last because it looks up filePath, which must be the new one by now, and because its
    // question should replace the "Loaded" message.
    offerRecovery();
    return true;
}

// Swaps the world's level and returns the difference as a step, found by comparing the state
// before and after placeLevel. The caller must record the step, or the swap cannot be undone.
EditStep LevelEditor::replaceLevel(const LevelFile& level, EditKind kind) {
    world.flushPendingRemoval();  // so list indices name only live entities
    const std::vector<std::uint8_t> tilesBefore = world.tileMap.tiles;
    const glm::vec2 playerBefore = world.player ? world.player->position : glm::vec2(0.f);
    EditStep step;
    step.kind = kind;
    const auto& list = world.entities;
    // Old entities are listed as removals from the highest index down: with three of them 2, 1, 0,
    // so that taking one out does not shift the indices still to come. The additions below run
    // upwards for the same reason. Entities without a level record are skipped.
    for (std::size_t i = list.size(); i-- > 0;)
        if (const auto record = levelRecordOf(*list[i]))
            step.entities.push_back({false, static_cast<std::uint32_t>(i), *record});

    placeLevel(world, level);
    world.flushPendingRemoval();
    const auto& tiles = world.tileMap.tiles;
    // Only cells that differ are stored, as index, old tile and new tile: cell 5 going from 0 to 2
    // becomes {5, 0, 2}.
    for (std::size_t i = 0; i < tiles.size() && i < tilesBefore.size(); ++i)
        if (tiles[i] != tilesBefore[i])
            step.tiles.push_back({static_cast<std::uint32_t>(i), tilesBefore[i], tiles[i]});
    for (std::size_t i = 0; i < list.size(); ++i)
        if (const auto record = levelRecordOf(*list[i]))
            step.entities.push_back({true, static_cast<std::uint32_t>(i), *record});
    if (world.player && world.player->position != playerBefore) {
        step.movesPlayer = true;
        step.playerBefore = playerBefore;
        step.playerAfter = world.player->position;
    }
    return step;
}

bool LevelEditor::saveLevel() {
    if (stroking) endStroke();
    const LevelFileResult result = saveLevelOf(world, filePath);
    if (SoundOut* out = gameSound()) out->cue(result.ok ? Cue::Saved : Cue::SaveFailed);
    if (!result.ok) {
        status.showMessage("Could not save " + shownName(filePath) + ": " + result.error, FailureSeconds);
        return false;
    }
    // Reached only after a successful write. A failed save leaves both the mark and the recovery
    // file as they were, so the work still counts as unsaved.
    savedPositions[filePath] = history.position();
    recovery.drop(filePath);
    status.showMessage("Saved " + shownName(filePath) + " (" + std::to_string(result.bytes) + " bytes)",
                       EditorStatus::MessageSeconds);
    return true;
}

std::uint64_t LevelEditor::savedPositionOf(const std::string& path) const {
    const auto found = savedPositions.find(path);
    // A path never loaded or saved counts as saved at position 0, so it turns unsaved as soon as
    // the history stands anywhere else.
    return found == savedPositions.end() ? 0 : found->second;
}

bool LevelEditor::unsaved() const {
    // A stroke in progress is not in the history yet, so it is asked about separately.
    return history.position() != savedPositionOf(filePath) || (stroking && !stroke.empty());
}

std::string LevelEditor::routeFilePath() const {
    const std::string::size_type dot = filePath.find_last_of('.');
    // Only an exact ".lvl" ending is replaced: "a/b.lvl" gives "a/b.qvr", while "a/b.txt" gives
    // "a/b.txt.qvr". A dot in a folder name does no harm, since the comparison runs to the end of
    // the path.
    const bool hasLvl = dot != std::string::npos && filePath.compare(dot, std::string::npos, ".lvl") == 0;
    return (hasLvl ? filePath.substr(0, dot) : filePath) + ".qvr";
}

void LevelEditor::saveRoute() {
    if (!routeProven) {
        status.showMessage("No route to save: V finds and proves a route first",
                           EditorStatus::MessageSeconds);
        return;
    }
    const std::string path = routeFilePath();
    std::string error;
    const bool ok = saveReplay(provenRoute, path, error);
    if (SoundOut* out = gameSound()) out->cue(ok ? Cue::Saved : Cue::SaveFailed);
    if (ok) {
        status.showMessage("Saved the route to " + shownName(path) + " (" +
                               std::to_string(provenRoute.write().size()) + " bytes)",
                           EditorStatus::MessageSeconds);
        return;
    }
    std::cerr << "Could not save " << path << ": " << error << "\n";
    status.showMessage("Could not save " + shownName(path) + ": " + error, FailureSeconds);
}
