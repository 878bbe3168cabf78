#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "world/LevelCheck.h"
#include "world/RouteSearch.h"

class GridTrial;

// The whole level check of LevelCheck.h, a slice at a time, so that a caller with a window
// can spread it over frames (the editor's V); checkLevel runs it to its end at once. The
// route first: two searches (a runner who never lets go of a direction, then, unless every
// timing of that route won, a player who may also stand), each route tidied and its timing
// margin measured, the one with the most room kept; then the naive players. No GL, no
// threads.
class LevelChecker {
public:
    enum class Stage { Idle, Route, NaivePlayers, Done };

    LevelChecker();
    ~LevelChecker();
    LevelChecker(const LevelChecker&) = delete;
    LevelChecker& operator=(const LevelChecker&) = delete;

    // Starts checking a copy of `tiles` (columns x rows kinds from the top) for a player
    // whose box has half extents `halfSize`, centred on `start`. The first level must leave
    // more room for timing (95 % of runs instead of 80 %). Standing clouds (centres), when
    // given, end every run that touches one, as a spike does.
    void start(const std::vector<std::uint8_t>& tiles, std::uint32_t columns, std::uint32_t rows,
               glm::vec2 start, glm::vec2 halfSize, bool firstLevel,
               std::vector<glm::vec2> standingClouds = {});
    // Works until the check ends or `deadline` has passed; the clock is read between runs of
    // the level and every StepsBetweenClockReads steps within one. Returns the stage after.
    Stage run(std::chrono::steady_clock::time_point deadline);
    void runToEnd();
    // Drops the check and its memory; the stage becomes Idle.
    void clear();

    Stage stage() const { return now; }
    bool running() const { return now == Stage::Route || now == Stage::NaivePlayers; }
    // What the check found; whole once the stage is Done.
    const LevelCheck& result() const { return check; }
    // Done: the player's centre after every step of the route kept (from the start), or,
    // without a route, of the way to the point nearest to a "Win" tile.
    std::vector<glm::vec2> routePath() const;
    // Done: the same for the first naive player that wins; empty when none does.
    std::vector<glm::vec2> naivePath() const;
    // Steps the first naive winner plays to the flag.
    int naiveWinSteps() const { return firstNaiveSteps; }

    static constexpr int StepsBetweenClockReads = 1024;

private:
    enum class Task { Search, Tidy, Exact, Margin, Naive };

    void startSearch(bool standing);
    // The search ended without a route, or its route lost: the next search, or the naive players.
    void nextSearch();
    void keepRouteIfBetter();
    // One piece of work of at most StepsBetweenClockReads steps (or a search slice up to
    // `deadline`).
    void work(std::chrono::steady_clock::time_point deadline);

    std::unique_ptr<GridTrial> trial;  // the level's tiles and the player every run steps
    struct Setup {
        std::uint32_t columns = 0;
        std::uint32_t rows = 0;
        glm::vec2 start{0.f, 0.f};
        glm::vec2 halfSize{0.f, 0.f};
        std::vector<glm::vec2> standingClouds;
    } level;
    RouteSearch search;
    LevelCheck check;
    Stage now = Stage::Idle;
    Task task = Task::Search;
    bool standingSearch = false;
    std::vector<glm::vec2> nearestPath;

    // The route of the running search, while it is tidied and measured.
    int maxSteps = 0;
    std::optional<RouteTidier> tidier;
    KeyTimeline trying;  // the timeline the run plays
    std::optional<KeysRun> keysRun;
    int exactSteps = 0;
    int marginRun = 0;
    int marginWins = 0;

    std::vector<NaivePolicy> policies;
    std::size_t policy = 0;
    std::optional<PolicyRun> policyRun;
    int firstNaiveSteps = 0;
};
