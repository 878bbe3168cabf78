/*
 * Checks in time slices whether the level can be won, then shows, replays or saves the result.
 * `start` hands a snapshot of the level to `verdict`, repeated `slice` calls advance it, and
 * `conclude` publishes the answer, the sound and the path on the overlay. `watch`, `watchSlice`
 * and `stopWatching` play a replay in the world itself, and `saveRoute` writes a proven route to a
 * file. `forget` drops the result, and has to run when the level changes because the answer
 * describes the earlier snapshot.
 */
#include "app/editor/RouteCheck.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

#include "app/Game.h"
#include "app/editor/EditorOverlay.h"
#include "app/editor/EditorStatus.h"
#include "app/level/LevelStore.h"
#include "app/level/ReplayRun.h"
#include "world/EPlayer.h"
#include "world/World.h"

namespace {

constexpr int NamedOutside = 3;        // records named on the message line; the rest are counted
constexpr float FailureSeconds = 5.f;  // a failure stays on screen longer than a success

const char* recordName(std::int32_t typeId) {
    if (typeId == TypeHatman) return "Hatman";
    if (typeId == TypeProjectile) return "stink cloud";
    return "entity";
}

// The file's name without its folder, as the status line shows it.
std::string shownName(const std::string& path) {
    // Without a slash the search gives npos, and npos + 1 wraps to 0, so the whole path is
    // returned.
    return path.substr(path.find_last_of('/') + 1);
}

}  // namespace

std::string RouteCheck::outsideRecords() const {
    std::string named;
    int count = 0;
    const auto note = [&](const char* what, glm::vec2 at) {
        // Only records outside the level raise the count, and only the first three are written
        // out. With five outside, three are named and "and 2 more" follows.
        if (insideLevel(at) || ++count > NamedOutside) return;
        char text[96];
        std::snprintf(text, sizeof text, "%s%s at (%.0f, %.0f)", named.empty() ? "" : ", ", what, at.x, at.y);
        named += text;
    };
    if (world.player) note("player", world.player->position);
    for (const Entity* entity : world.entities)
        if (const auto record = levelRecordOf(*entity)) note(recordName(record->typeId), record->position);
    if (count == 0) return "";
    if (count > NamedOutside) named += " and " + std::to_string(count - NamedOutside) + " more";
    return "Outside the level: " + named;
}

void RouteCheck::start(const std::string& levelPath) {
    if (!world.player) return;
    // Run before the new message, since `forget` may itself write to or clear the status line.
    forget();
    // A loaded level keeps what lies outside it (the file is the designer's); the check's
    // answer names it.
    outsideNote = outsideRecords();
    verdict.start(levelOf(world), shownName(levelPath) == "Level.lvl");
    started = true;
    naiveSaid = false;
    status.showMessage("Checking...", -1.f);  // the font has no ellipsis glyph
}

void RouteCheck::slice() {
    if (!started) return;
    // The float seconds are converted to the clock's own tick type, so that adding them to now()
    // gives the deadline type `run` is passed.
    const auto slice = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<float>(SliceSeconds));
    // True means work remains, and the next call carries on from there.
    if (verdict.run(std::chrono::steady_clock::now() + slice)) {
        // The stage is looked at after each unfinished slice, and the flag limits this message to
        // once per check.
        if (!naiveSaid && verdict.check().stage() == LevelChecker::Stage::NaivePlayers) {
            naiveSaid = true;
            status.showMessage("Checking... " + std::to_string(naivePolicies().size()) + " naive players",
                               -1.f);
        }
        return;
    }
    started = false;
    conclude();
}

void RouteCheck::showAnswer(const std::string& text) {
    status.showMessage(outsideNote.empty() ? text : text + " | " + outsideNote, -1.f);
}

void RouteCheck::conclude() {
    showAnswer(verdict.answer());
    if (SoundOut* out = gameSound()) out->cue(verdict.fine() ? Cue::RouteFound : Cue::NoRoute);
    routeProven = verdict.routeProven();
    // Kept as a separate copy for `saveRoute`. When nothing was proven the old value stays, which
    // is why readers must test `routeProven` first.
    if (routeProven) provenRoute = verdict.provenRoute();
    shown = true;
    // The overlay borrows the path from `verdict`, so the pointer is good only until the verdict
    // is cleared or restarted; `forget` resets it.
    overlay.route = &verdict.path();
    overlay.routeReachesWin = verdict.pathReachesWin();
}

void RouteCheck::watch() {
    if (!canWatch()) {
        status.showMessage("Nothing to watch: V finds a route first", EditorStatus::MessageSeconds);
        return;
    }
    watcher.start(world, verdict.watchReplay());
    status.showMessage("Watching " + verdict.watchName() + ": any key or click stops it", -1.f);
}

void RouteCheck::stopWatching() {
    if (!watcher.active()) return;
    watcher.stop(world);
    status.showMessage("Watch stopped: the level is as it was", EditorStatus::MessageSeconds);
}

void RouteCheck::watchSlice() {
    // Read before the step, so that the one step in which the replay ends can be told from those
    // after it.
    const bool wasEnding = watcher.ending();
    const bool going = watcher.step(world);
    const char* how = watcher.endKind() == ReplayEnd::Kind::Won    ? "won"
                      : watcher.endKind() == ReplayEnd::Kind::Died ? "died"
                                                                   : "ran out";
    char text[200];
    if (going) {
        // Silent both while the replay still plays and while its last moment is being held; only
        // the change between the two gets past this line.
        if (wasEnding || !watcher.ending()) return;
        // The moment it ended stays on screen a while before the level comes back.
        std::snprintf(text, sizeof text, "Watching %s: %s at %.1f s", verdict.watchName().c_str(), how,
                      watcher.secondsPlayed());
        status.showMessage(text, -1.f);
        return;
    }
    std::snprintf(text, sizeof text, "Watched %s: %s at %.1f s; the level is as it was",
                  verdict.watchName().c_str(), how, watcher.secondsPlayed());
    status.showMessage(text, EditorStatus::MessageSeconds);
}

void RouteCheck::forget() {
    // The flags are read before they are reset below: a running check is reported as stopped, a
    // finished one just has its answer removed.
    if (started)
        status.showMessage("Check stopped: the level changed", EditorStatus::MessageSeconds);
    else if (shown)
        status.clearMessage();
    verdict.clear();
    started = false;
    shown = false;
    routeProven = false;
    // The path it points to belongs to the verdict cleared above.
    overlay.route = nullptr;
}

// Swaps a final ".lvl" for ".qvr" and otherwise appends it: "maps/Cave.lvl" gives "maps/Cave.qvr",
// while "Cave.txt" gives "Cave.txt.qvr". The match is case-sensitive.
std::string RouteCheck::routeFilePath(const std::string& levelPath) {
    const std::string::size_type dot = levelPath.find_last_of('.');
    const bool hasLvl = dot != std::string::npos && levelPath.compare(dot, std::string::npos, ".lvl") == 0;
    return (hasLvl ? levelPath.substr(0, dot) : levelPath) + ".qvr";
}

void RouteCheck::saveRoute(const std::string& levelPath) {
    if (!routeProven) {
        status.showMessage("No route to save: V finds and proves a route first",
                           EditorStatus::MessageSeconds);
        return;
    }
    const std::string path = routeFilePath(levelPath);
    std::string error;
    const bool ok = saveReplay(provenRoute, path, error);
    if (SoundOut* out = gameSound()) out->cue(ok ? Cue::Saved : Cue::SaveFailed);
    if (ok) {
        status.showMessage("Saved the route to " + shownName(path) + " (" +
                               std::to_string(provenRoute.write().size()) + " bytes)",
                           EditorStatus::MessageSeconds);
        return;
    }
    // The error stream gets the full path, the status line just the file name.
    std::cerr << "Could not save " << path << ": " << error << "\n";
    status.showMessage("Could not save " + shownName(path) + ": " + error, FailureSeconds);
}
