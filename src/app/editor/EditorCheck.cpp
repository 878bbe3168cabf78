// The route check behind V, run a slice per frame, proved by the game's world, and its
// answer on the status line; W watching the proven route.
#include <chrono>
#include <cstdio>
#include <string>

#include "app/Game.h"
#include "app/editor/LevelEditor.h"
#include "app/level/LevelStore.h"
#include "app/level/ReplayRun.h"
#include "render/GHandler.h"
#include "world/EPlayer.h"
#include "world/World.h"

namespace {

constexpr int NamedOutside = 3;  // records named on the message line; the rest are counted

const char* recordName(std::int32_t typeId) {
    if (typeId == TypeHatman) return "Hatman";
    if (typeId == TypeProjectile) return "stink cloud";
    return "entity";
}

}  // namespace

std::string LevelEditor::outsideRecords() const {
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

void LevelEditor::startCheck() {
    if (!world.player) return;
    forgetRoute();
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

void LevelEditor::checkSlice() {
    if (!checking) return;
    const auto slice = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<float>(CheckSliceSeconds));
    if (search.running() &&
        search.run(std::chrono::steady_clock::now() + slice) == RouteSearch::Status::Running)
        return;
    checking = false;

    if (search.status() == RouteSearch::Status::Found) {
        proveRoute();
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
    showCheckAnswer(text);
    if (SoundOut* out = gameSound()) out->cue(Cue::NoRoute);
    routeShown = true;
    overlay.route = &search.path();
    overlay.routeReachesWin = false;
}

void LevelEditor::showCheckAnswer(const std::string& text) {
    status.showMessage(outsideNote.empty() ? text : text + " | " + outsideNote, -1.f);
}

void LevelEditor::proveRoute() {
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
    showCheckAnswer(text);
    if (SoundOut* out = gameSound()) out->cue(routeProven ? Cue::RouteFound : Cue::NoRoute);
    if (routeProven) provenRoute = std::move(route);
    routeShown = true;
    overlay.route = &search.path();
    // A route the world does not win is drawn as one that does not reach the flag.
    overlay.routeReachesWin = routeProven;
}

void LevelEditor::watchRoute() {
    if (!routeProven) {
        status.showMessage("Nothing to watch: V finds and proves a route first",
                           EditorStatus::MessageSeconds);
        return;
    }
    if (stroking) endStroke();
    keepUnsavedWork();  // the world is played until the watch ends
    watch.start(world, provenRoute);
    status.showMessage("Watching the route: any key or click stops it", -1.f);
}

void LevelEditor::stopWatching() {
    if (!watch.active()) return;
    watch.stop(world);
    status.showMessage("Watch stopped: the level is as it was", EditorStatus::MessageSeconds);
}

void LevelEditor::watchSlice() {
    if (gHandler.leftDown() || gHandler.rightDown()) {
        buttonsHeldOver = true;
        stopWatching();
        return;
    }
    if (watch.step(world)) return;
    char text[120];
    std::snprintf(text, sizeof text, "Watched the route: %s at %.1f s; the level is as it was",
                  watch.endKind() == ReplayEnd::Kind::Won    ? "won"
                  : watch.endKind() == ReplayEnd::Kind::Died ? "died"
                                                             : "ran out",
                  watch.secondsPlayed());
    status.showMessage(text, EditorStatus::MessageSeconds);
}

void LevelEditor::forgetRoute() {
    if (checking)
        status.showMessage("Check stopped: the level changed", EditorStatus::MessageSeconds);
    else if (routeShown)
        status.clearMessage();
    search.clear();
    checking = false;
    routeShown = false;
    routeProven = false;
    overlay.route = nullptr;
}
