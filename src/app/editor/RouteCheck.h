#pragma once

#include <string>

#include "app/editor/RouteWatch.h"
#include "app/level/LevelVerdict.h"
#include "app/level/Replay.h"

class EditorOverlay;
class EditorStatus;
class World;

// V, W and Shift+W: the level check on the level as it stands (LevelVerdict: the route, proved
// by playing it through the game's world, the naive players, the timing margin, the empty
// columns), a few milliseconds a frame so the window keeps responding; what it found watched
// in the editor's world, which is put back after; the proven route saved as a replay. Any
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

    // Checks the level edited from `levelPath` (the first level, "Level.lvl", must leave
    // more room for timing, as check_level judges it).
    void start(const std::string& levelPath);
    bool checking() const { return verdict.running(); }
    // One frame's slice of a running check; the answer when it ends.
    void slice();
    // Plays what the check found (LevelVerdict::watch) from the player's place, the camera
    // following, one replay record per update (watchSlice); a message says why when there is
    // nothing to watch.
    void watch();
    bool canWatch() const { return verdict.ready() && verdict.watch() != LevelVerdict::Watch::Nothing; }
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

    LevelVerdict verdict;
    // The route V found and the game's world won by, as a replay of the level then edited.
    Replay provenRoute;
    bool routeProven = false;

private:
    // "Outside the level: Hatman at (-40, 300), ..." for the player and the records that lie
    // outside it; empty when none does.
    std::string outsideRecords() const;
    // The verdict is ready: its answer, its sound and its way drawn.
    void conclude();
    // The answer on the status line, with what lies outside the level after it.
    void showAnswer(const std::string& text);

    World& world;
    EditorStatus& status;
    EditorOverlay& overlay;
    bool started = false;     // a check has started and its answer is not shown yet
    bool naiveSaid = false;   // the message says the naive players are being tried
    bool shown = false;       // an answer is on the message line
    std::string outsideNote;  // outsideRecords() when the running check began
    RouteWatch watcher;
};
