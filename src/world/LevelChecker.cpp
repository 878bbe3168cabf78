/*
 * Decides whether a level can be won and how forgiving its best route is, as a state machine that
 * moves on in small pieces. start() builds the trial and the first search; each work() call then
 * does one piece of the current task, in the order Search, Tidy, Exact, Margin. A failed or
 * measured route goes to nextSearch(), which starts the standing search or moves on to the naive
 * players. Half-done runs wait in keysRun and policyRun between calls, and the findings gather in
 * check, which the path methods replay.
 */
#include "world/LevelChecker.h"

#include <utility>

#include "world/GridTrial.h"
#include "world/TracedTrial.h"

namespace {

// A press or release weighs as much as a few tenths of a second of play: enough for the
// search to prefer holding keys, not so much that it wanders.
constexpr std::uint32_t RouteKeyChangeCost = 12;

}  // namespace

LevelChecker::LevelChecker() = default;
LevelChecker::~LevelChecker() = default;

void LevelChecker::start(const std::vector<std::uint8_t>& tiles, std::uint32_t columns, std::uint32_t rows,
                         glm::vec2 start, glm::vec2 halfSize, bool firstLevel,
                         std::vector<glm::vec2> standingClouds) {
    clear();
    check.marginPercentNeeded = firstLevel ? 95 : 80;
    trial = std::make_unique<GridTrial>(tiles, columns, rows, start, halfSize);
    trial->setStandingClouds(standingClouds);
    level = {columns, rows, start, halfSize, std::move(standingClouds)};
    now = Stage::Route;
    startSearch(false);
}

void LevelChecker::startSearch(bool standing) {
    standingSearch = standing;
    search.clear();
    // RouteSearch::clear() leaves both settings as they are, so they are set anew for each search,
    // before search.start() queues its first state.
    search.keyChangeCost = RouteKeyChangeCost;
    search.movesWithoutDirection = standing;
    search.start(trial->tiles(), level.columns, level.rows, level.start, level.halfSize,
                 level.standingClouds);
    task = Task::Search;
}

void LevelChecker::clear() {
    search.clear();
    trial.reset();
    check = LevelCheck{};
    now = Stage::Idle;
    nearestPath.clear();
    tidier.reset();
    keysRun.reset();
    policyRun.reset();
    policies.clear();
    policy = 0;
    firstNaiveSteps = 0;
}

LevelChecker::Stage LevelChecker::run(std::chrono::steady_clock::time_point deadline) {
    while (running()) {
        // The clock is read after the work, so even a deadline already past gets one piece done
        // and repeated calls still reach the end.
        work(deadline);
        if (std::chrono::steady_clock::now() >= deadline) break;
    }
    return now;
}

void LevelChecker::runToEnd() {
    while (running()) work(std::chrono::steady_clock::time_point::max());
}

void LevelChecker::work(std::chrono::steady_clock::time_point deadline) {
    switch (task) {
        case Task::Search: {
            if (search.run(deadline) == RouteSearch::Status::Running) return;
            check.levelHasWin = search.levelHasWin();
            if (search.status() != RouteSearch::Status::Found) {
                // A failure is recorded only while no route is kept; if both searches fail, the
                // second one's nearest point replaces the first's.
                if (!check.routeFound) {
                    check.nearest = search.furthest();
                    check.searchGaveUp = search.gaveUp();
                    check.searchStates = search.statesKept();
                    nearestPath = search.path();
                }
                nextSearch();
                return;
            }
            // Bounds every later run of this route: 100 moves of 6 steps give 600, plus RouteSlack
            // for timelines that win later.
            const int foundSteps = static_cast<int>(search.moves.size()) * RouteSearch::FramesPerMove;
            maxSteps = foundSteps + LevelCheck::RouteSlack;
            tidier.emplace(timelineOfMoves(search.moves, RouteSearch::FramesPerMove));
            task = Task::Tidy;
            return;
        }
        case Task::Tidy: {
            // No run in hand means the last candidate was answered, so the next is asked for; a
            // null one means tidying is over and the route goes to Exact.
            if (!keysRun) {
                const KeyTimeline* candidate = tidier->candidate();
                if (!candidate) {
                    trying = tidier->route();
                    keysRun.emplace(*trial, trying, maxSteps);
                    task = Task::Exact;
                    return;
                }
                keysRun.emplace(*trial, *candidate, maxSteps);
            }
            if (keysRun->advance(StepsBetweenClockReads)) return;
            const bool won = keysRun->result().end == TrialEnd::Won;
            keysRun.reset();
            tidier->answer(won);
            return;
        }
        case Task::Exact: {
            if (keysRun->advance(StepsBetweenClockReads)) return;
            const TrialResult exact = keysRun->result();
            keysRun.reset();
            // The search joined its moves from restarts at stored positions and velocities; a
            // timeline that does not win when played through is dropped here, unmeasured.
            if (exact.end != TrialEnd::Won) {
                nextSearch();
                return;
            }
            exactSteps = exact.steps;
            marginRun = 0;
            marginWins = 0;
            task = Task::Margin;
            return;
        }
        case Task::Margin: {
            if (!keysRun) {
                // Checked before a new run starts: with 100 runs, numbers 0 to 99 are played and
                // the next call closes the count.
                if (marginRun == check.jitter.runs) {
                    keepRouteIfBetter();
                    nextSearch();
                    return;
                }
                trying =
                    jittered(tidier->route(), static_cast<std::uint32_t>(marginRun), check.jitter.maxShift);
                keysRun.emplace(*trial, trying, maxSteps);
            }
            if (keysRun->advance(StepsBetweenClockReads)) return;
            marginWins += keysRun->result().end == TrialEnd::Won;
            keysRun.reset();
            ++marginRun;
            return;
        }
        case Task::Naive: {
            if (policy == policies.size()) {
                now = Stage::Done;
                return;
            }
            if (!policyRun) policyRun.emplace(*trial, policies[policy], LevelCheck::TenMinutes);
            if (policyRun->advance(StepsBetweenClockReads)) return;
            if (policyRun->result().end == TrialEnd::Won) {
                // The remaining policies are still played after one wins; only the first winner in
                // list order keeps its step count, which naivePath() needs.
                if (!check.firstNaiveWinner) {
                    check.firstNaiveWinner = policies[policy];
                    firstNaiveSteps = policyRun->result().steps;
                }
                check.naiveWinners.push_back(policies[policy].name());
            }
            policyRun.reset();
            ++policy;
            return;
        }
    }
}

void LevelChecker::keepRouteIfBetter() {
    const KeyTimeline& route = tidier->route();
    const int changes = keyChangeCount(route);
    // A later route replaces the kept one on more margin wins, or on equal wins with fewer key
    // changes: 90 wins with 10 changes beat 90 with 12, while a full tie keeps the earlier route.
    if (check.routeFound &&
        (marginWins < check.marginWins || (marginWins == check.marginWins && changes >= check.keyChanges)))
        return;
    check.routeFound = true;
    check.route = route;
    check.routeSteps = exactSteps;
    check.keyChanges = changes;
    check.marginWins = marginWins;
}

void LevelChecker::nextSearch() {
    tidier.reset();
    // The second search is for a player who may also stand, unless every timing of the
    // runner's route won already. A level without a flag is answered at once: no search
    // and no naive player can win it.
    if (!standingSearch && check.marginWins != check.jitter.runs && check.levelHasWin) {
        startSearch(true);
        return;
    }
    search.clear();
    policies = naivePolicies();
    check.policiesTried = static_cast<int>(policies.size());
    // Without a flag the index starts past the last policy and the stage is Done at once, so run()
    // does no further work.
    policy = check.levelHasWin ? 0 : policies.size();
    task = Task::Naive;
    now = check.levelHasWin ? Stage::NaivePlayers : Stage::Done;
}

std::vector<glm::vec2> LevelChecker::routePath() const {
    if (!trial || !check.routeFound) return nearestPath;
    TracedTrial traced(*trial);
    playKeys(traced, check.route, check.routeSteps);
    return traced.path;
}

std::vector<glm::vec2> LevelChecker::naivePath() const {
    if (!trial || !check.firstNaiveWinner) return {};
    TracedTrial traced(*trial);
    playPolicy(traced, *check.firstNaiveWinner, firstNaiveSteps);
    return traced.path;
}
