#pragma once

#include <chrono>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/level/LevelFile.h"
#include "app/level/Replay.h"
#include "app/level/ReplayRun.h"
#include "world/LevelChecker.h"

// What the editor's V says of a level: the level check (LevelChecker, with the thresholds
// check_level judges by: the route, the naive players, the timing margin), the route then
// played through the game's world with the level's enemies, and the empty columns past the
// flag. One answer line, the worst first. Worked a slice at a time; no GL.
class LevelVerdict {
public:
    // What there is to watch: the route the world wins, the route it does not (to where it
    // ends), or the first naive player that wins.
    enum class Watch { Nothing, Route, LostRoute, NaiveRun };

    // Checks a copy of `level`; the first level must leave more room for timing.
    void start(const LevelFile& level, bool firstLevel);
    // Works until the verdict is ready or `deadline` has passed; true while it is not ready.
    bool run(std::chrono::steady_clock::time_point deadline);
    void runToEnd();
    void clear();
    bool running() const { return checker.running(); }
    bool ready() const { return isReady; }
    const LevelChecker& check() const { return checker; }

    // Ready: the answer line, and whether it found nothing wrong.
    const std::string& answer() const { return line; }
    bool fine() const { return allFine; }
    // The route the game's world wins, as a replay; none without one.
    bool routeProven() const { return proven; }
    const Replay& provenRoute() const { return route; }
    // What W shows, as a replay of the level, and how the message line names it.
    Watch watch() const { return watched; }
    const Replay& watchReplay() const { return watched == Watch::NaiveRun ? naiveRun : route; }
    std::string watchName() const;
    // The way drawn with the answer (the naive winner's when it wins, the route's, or the
    // way to the point nearest to the flag), and whether it reaches the flag.
    const std::vector<glm::vec2>& path() const { return shownPath; }
    bool pathReachesWin() const { return pathWins; }
    // How the game's world ended the route.
    const ReplayEnd& routeEnd() const { return end; }

private:
    void conclude();

    LevelFile level;
    LevelChecker checker;
    bool isReady = false;
    std::string line;
    bool allFine = false;
    bool proven = false;
    Replay route;
    Replay naiveRun;
    ReplayEnd end;
    Watch watched = Watch::Nothing;
    std::vector<glm::vec2> shownPath;
    bool pathWins = false;
};

// The keys a naive player holds: "Right+Jump", "Right, Jump every 12 steps", "" for none.
std::string naiveKeys(const NaivePolicy& policy);
// "Won by holding Right+Jump: this level needs no skill"
std::string naiveAnswer(const NaivePolicy& policy);
// "Route holds 86 % of timings +-3 steps", with what is needed when it falls short.
std::string marginAnswer(const LevelCheck& check);
// "Columns 160—255 are empty: a player sees them at the flag" (the font's em dash).
std::string columnsAnswer(ColumnSpan empty);
