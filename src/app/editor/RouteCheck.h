#pragma once

#include <string>

#include "app/editor/RouteWatch.h"
#include "app/level/Replay.h"
#include "world/RouteSearch.h"

class EditorOverlay;
class EditorStatus;
class World;

// V, W and Shift+W: the route check on the level as it stands, a few milliseconds a frame so
// the window keeps responding, proved by playing it through the game's world; the proven
// route watched in the editor's world, which is put back after; and saved as a replay. Any
// change of the level takes the answer away (forget, a session listener).
class RouteCheck {
public:
    // Seconds of each frame the search may take.
    static constexpr float SliceSeconds = 0.008f;

    // The check searches and watches `world`, answers on `status` and draws on `overlay`.
    RouteCheck(World& checked, EditorStatus& messages, EditorOverlay& drawn)
        : world(checked), status(messages), overlay(drawn) {}
    RouteCheck(const RouteCheck&) = delete;
    RouteCheck& operator=(const RouteCheck&) = delete;

    void start();
    // One frame's slice of a running check; the answer when it ends.
    void slice();
    // Plays the proven route from the player's place, the camera following, one replay record
    // per update (watchSlice); a message says why when there is none.
    void watch();
    void stopWatching();
    bool watching() const { return watcher.active(); }
    // One update of the watched route; the level is put back when it ends.
    void watchSlice();
    // Writes the proven route as a replay beside `levelPath` (routeFilePath).
    void saveRoute(const std::string& levelPath);
    // The level changed: the answer no longer tells about it.
    void forget();

    // The level file's path with ".qvr" for its ".lvl" (appended when it has none).
    static std::string routeFilePath(const std::string& levelPath);

    RouteSearch search;
    // The route V found and the game's world won by, as a replay of the level then edited.
    Replay provenRoute;
    bool routeProven = false;

private:
    // "Outside the level: Hatman at (-40, 300), ..." for the player and the records that lie
    // outside it; empty when none does.
    std::string outsideRecords() const;
    // Plays the route found on a headless copy of the level and says what the world made of it.
    void prove();
    // The answer on the status line, with what lies outside the level after it.
    void showAnswer(const std::string& text);

    World& world;
    EditorStatus& status;
    EditorOverlay& overlay;
    bool checking = false;    // a check has started and its answer is not shown yet
    bool shown = false;       // an answer is on the message line
    std::string outsideNote;  // outsideRecords() when the running check began
    RouteWatch watcher;
};
