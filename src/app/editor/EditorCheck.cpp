// The route check behind V, run a slice per frame, and its answer on the status line.
#include <chrono>
#include <cstdio>

#include "app/Game.h"
#include "app/editor/LevelEditor.h"
#include "world/EPlayer.h"
#include "world/World.h"

void LevelEditor::startCheck() {
    if (!world.player) return;
    forgetRoute();
    const TileGrid& map = world.tileMap;
    search.start(map.tiles, map.columns, map.rows, world.player->position, world.player->size);
    status.showMessage("Checking...", -1.f);  // the font has no ellipsis glyph
}

void LevelEditor::checkSlice() {
    if (!search.running()) return;
    const auto slice = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<float>(CheckSliceSeconds));
    if (search.run(std::chrono::steady_clock::now() + slice) == RouteSearch::Status::Running) return;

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
    status.showMessage(text, -1.f);
    if (SoundOut* out = gameSound())
        out->cue(search.status() == RouteSearch::Status::Found ? Cue::RouteFound : Cue::NoRoute);
    routeShown = true;
    overlay.route = &search.path();
    overlay.routeReachesWin = search.status() == RouteSearch::Status::Found;
}

void LevelEditor::forgetRoute() {
    if (search.running())
        status.showMessage("Check stopped: the level changed", EditorStatus::MessageSeconds);
    else if (routeShown)
        status.clearMessage();
    search.clear();
    routeShown = false;
    overlay.route = nullptr;
}
