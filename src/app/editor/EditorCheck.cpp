// The route check behind V, run a slice per frame, and its answer on the status line.
#include <chrono>
#include <cstdio>
#include <string>

#include "app/Game.h"
#include "app/editor/LevelEditor.h"
#include "app/level/LevelStore.h"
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
    search.start(map.tiles, map.columns, map.rows, world.player->position, world.player->size);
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

    char text[160];
    if (search.status() == RouteSearch::Status::Found)
        std::snprintf(text, sizeof text, "Route to Win found: %.1f s of play (%zu states)",
                      search.pathSeconds(), search.statesKept());
    else if (search.gaveUp())
        std::snprintf(text, sizeof text,
                      "No route to Win found in %zu states: the search gave up (cross: nearest point)",
                      search.statesKept());
    else if (search.levelHasWin())
        std::snprintf(text, sizeof text,
                      "No route to Win: the cross marks the nearest point reached (%zu states)",
                      search.statesKept());
    else
        std::snprintf(text, sizeof text, "No route to Win: the level has no Win tile");
    status.showMessage(outsideNote.empty() ? std::string(text) : std::string(text) + " | " + outsideNote,
                       -1.f);
    if (SoundOut* out = gameSound())
        out->cue(search.status() == RouteSearch::Status::Found ? Cue::RouteFound : Cue::NoRoute);
    routeShown = true;
    overlay.route = &search.path();
    overlay.routeReachesWin = search.status() == RouteSearch::Status::Found;
}

void LevelEditor::forgetRoute() {
    if (checking)
        status.showMessage("Check stopped: the level changed", EditorStatus::MessageSeconds);
    else if (routeShown)
        status.clearMessage();
    search.clear();
    checking = false;
    routeShown = false;
    overlay.route = nullptr;
}
