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
    return path.substr(path.find_last_of('/') + 1);
}

}  // namespace

std::string RouteCheck::outsideRecords() const {
    std::string named;
    int count = 0;
    const auto note = [&](const char* what, glm::vec2 at) {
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

void RouteCheck::start() {
    if (!world.player) return;
    forget();
    // A loaded level keeps what lies outside it (the file is the designer's); the check's
    // answer names it.
    outsideNote = outsideRecords();
    const TileGrid& map = world.tileMap;
    // The clouds as the proof's world will place them, standing.
    search.start(map.tiles, map.columns, map.rows, world.player->position, world.player->size,
                 levelOf(world).standingClouds());
    checking = true;                          // a level without "Win" is answered by start itself
    status.showMessage("Checking...", -1.f);  // the font has no ellipsis glyph
}

void RouteCheck::slice() {
    if (!checking) return;
    const auto slice = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<float>(SliceSeconds));
    if (search.running() &&
        search.run(std::chrono::steady_clock::now() + slice) == RouteSearch::Status::Running)
        return;
    checking = false;

    if (search.status() == RouteSearch::Status::Found) {
        prove();
        return;
    }
    char text[160];
    if (search.gaveUp())
        std::snprintf(text, sizeof text,
                      "No route to Win found in %zu states: the search gave up (cross: nearest point)",
                      search.statesKept());
    else if (search.levelHasWin())
        std::snprintf(text, sizeof text,
                      "No route to Win: the cross marks the nearest point reached (%zu states)",
                      search.statesKept());
    else
        std::snprintf(text, sizeof text, "No route to Win: the level has no Win tile");
    showAnswer(text);
    if (SoundOut* out = gameSound()) out->cue(Cue::NoRoute);
    shown = true;
    overlay.route = &search.path();
    overlay.routeReachesWin = false;
}

void RouteCheck::showAnswer(const std::string& text) {
    status.showMessage(outsideNote.empty() ? text : text + " | " + outsideNote, -1.f);
}

void RouteCheck::prove() {
    // The search steps the player alone; the game's world has the enemies too, so only a
    // route the world also wins is shown as one.
    const LevelFile level = levelOf(world);
    Replay route = routeReplay(search.moves, levelHash(level));
    const ReplayEnd end = playOn(level, route);
    routeProven = end.kind == ReplayEnd::Kind::Won;
    char text[160];
    if (routeProven)
        std::snprintf(text, sizeof text, "Route to Win found: %.1f s of play (%zu states)",
                      search.pathSeconds(), search.statesKept());
    else
        std::snprintf(text, sizeof text, "Route found, but the game's world does not win it: %s at %.1f s",
                      end.kind == ReplayEnd::Kind::Died ? "died" : "still playing",
                      static_cast<float>(end.steps) * static_cast<float>(route.stepMicroseconds) / 1e6f);
    showAnswer(text);
    if (SoundOut* out = gameSound()) out->cue(routeProven ? Cue::RouteFound : Cue::NoRoute);
    if (routeProven) provenRoute = std::move(route);
    shown = true;
    overlay.route = &search.path();
    // A route the world does not win is drawn as one that does not reach the flag.
    overlay.routeReachesWin = routeProven;
}

void RouteCheck::watch() {
    if (!routeProven) {
        status.showMessage("Nothing to watch: V finds and proves a route first",
                           EditorStatus::MessageSeconds);
        return;
    }
    watcher.start(world, provenRoute);
    status.showMessage("Watching the route: any key or click stops it", -1.f);
}

void RouteCheck::stopWatching() {
    if (!watcher.active()) return;
    watcher.stop(world);
    status.showMessage("Watch stopped: the level is as it was", EditorStatus::MessageSeconds);
}

void RouteCheck::watchSlice() {
    if (watcher.step(world)) return;
    char text[120];
    std::snprintf(text, sizeof text, "Watched the route: %s at %.1f s; the level is as it was",
                  watcher.endKind() == ReplayEnd::Kind::Won    ? "won"
                  : watcher.endKind() == ReplayEnd::Kind::Died ? "died"
                                                               : "ran out",
                  watcher.secondsPlayed());
    status.showMessage(text, EditorStatus::MessageSeconds);
}

void RouteCheck::forget() {
    if (checking)
        status.showMessage("Check stopped: the level changed", EditorStatus::MessageSeconds);
    else if (shown)
        status.clearMessage();
    search.clear();
    checking = false;
    shown = false;
    routeProven = false;
    overlay.route = nullptr;
}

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
    std::cerr << "Could not save " << path << ": " << error << "\n";
    status.showMessage("Could not save " + shownName(path) + ": " + error, FailureSeconds);
}
