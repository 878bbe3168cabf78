#include "world/LevelCheck.h"

#include <algorithm>
#include <array>

#include "world/GridTrial.h"
#include "world/RouteSearch.h"

EPlayer::Controls NaivePolicy::keysAt(int step) const {
    EPlayer::Controls keys = held;
    if (jumpEvery > 0 && step % jumpEvery == 0) keys.jump = true;
    return keys;
}

std::string NaivePolicy::name() const {
    if (!held.left && !held.right && !held.jump && jumpEvery == 0) return "no input";
    std::string out = held.left ? "Left" : "Right";
    if (held.jump) out += " and Jump";
    if (jumpEvery > 0) out += " with Jump every " + std::to_string(jumpEvery) + " steps";
    return out;
}

std::vector<NaivePolicy> naivePolicies() {
    std::vector<NaivePolicy> policies{{}};
    for (bool left : {false, true}) {
        NaivePolicy run;
        run.held.left = left;
        run.held.right = !left;
        policies.push_back(run);
        NaivePolicy hop = run;
        hop.held.jump = true;
        policies.push_back(hop);
        for (int k = 1; k <= 180; ++k) {
            run.jumpEvery = k;
            policies.push_back(run);
        }
    }
    return policies;
}

TrialResult playPolicy(TrialWorld& world, const NaivePolicy& policy, int maxSteps) {
    world.restart();
    TrialResult result;
    // A state seen before at the start of a period of the keys repeats what followed it
    // forever (stuck at a wall, standing, hopping in place): nothing new in the time left.
    // The states of the last 128 periods are kept; a hop takes 113 steps.
    const int period = std::max(policy.jumpEvery, 1);
    std::array<glm::vec4, 128> seen;
    seen.fill(glm::vec4(NAN));
    std::size_t periods = 0;
    while (result.steps < maxSteps) {
        if (result.steps % period == 0) {
            const glm::vec4 now = world.bodyState();
            if (std::find(seen.begin(), seen.end(), now) != seen.end()) break;
            seen[periods++ % seen.size()] = now;
        }
        result.end = world.step(policy.keysAt(result.steps));
        ++result.steps;
        if (result.end != TrialEnd::Playing) break;
    }
    return result;
}

namespace {

// A press or release weighs as much as a few tenths of a second of play: enough for the
// search to prefer holding keys, not so much that it wanders.
constexpr std::uint32_t RouteKeyChangeCost = 12;

bool wins(TrialWorld& world, const KeyTimeline& keys, int maxSteps) {
    return playKeys(world, keys, maxSteps).end == TrialEnd::Won;
}

// The route with change i at `step` instead into `out`; false when that would reach a
// neighbour.
bool movedChange(const KeyTimeline& route, std::size_t i, int step, KeyTimeline& out) {
    const int low = i > 0 ? route[i - 1].step + 1 : 0;
    const int high = i + 1 < route.size() ? route[i + 1].step - 1 : step;
    if (step < low || step > high) return false;
    out = route;
    out[i].step = step;
    return true;
}

}  // namespace

KeyTimeline tidyRoute(TrialWorld& world, KeyTimeline route, int maxSteps) {
    route = merged(route);
    // Fewest presses: drop any change the route still wins without, until none can go. A
    // change goes alone, with the one after it (a short press and its release), or by
    // taking the keys of the one after it (keys released for a while, then pressed again:
    // kept pressed instead).
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (std::size_t i = 0; i < route.size(); ++i)
            for (int edit = 0; edit < 3; ++edit) {
                if (edit > 0 && i + 1 >= route.size()) break;
                KeyTimeline without = route;
                if (edit == 2) without[i].keys = without[i + 1].keys;
                const std::size_t from = edit == 2 ? i + 1 : i;
                without.erase(without.begin() + static_cast<std::ptrdiff_t>(from),
                              without.begin() + static_cast<std::ptrdiff_t>(from + (edit == 1 ? 2 : 1)));
                without = merged(without);
                if (wins(world, without, maxSteps)) {
                    route = without;
                    dropped = true;
                    break;
                }
            }
    }
    // Most room: each change to the middle of the steps at which it still wins, twice over
    // because moving one changes the room of its neighbours. Looks up to 2 s each way.
    constexpr int Reach = 120;
    KeyTimeline moved;
    const auto winsAt = [&](std::size_t i, int step) {
        return movedChange(route, i, step, moved) && wins(world, moved, maxSteps);
    };
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < route.size(); ++i) {
            if (route[i].step == 0) continue;
            const int at = route[i].step;
            int early = at, late = at;
            while (at - early < Reach && winsAt(i, early - 1)) --early;
            while (late - at < Reach && winsAt(i, late + 1)) ++late;
            route[i].step = (early + late) / 2;
        }
    return route;
}

LevelCheck checkLevel(const std::vector<std::uint8_t>& tiles, std::uint32_t columns, std::uint32_t rows,
                      glm::vec2 start, glm::vec2 halfSize, bool firstLevel) {
    LevelCheck check;
    check.marginPercentNeeded = firstLevel ? 95 : 80;
    GridTrial world(tiles, columns, rows, start, halfSize);

    const std::vector<NaivePolicy> policies = naivePolicies();
    check.policiesTried = static_cast<int>(policies.size());
    for (const NaivePolicy& policy : policies)
        if (playPolicy(world, policy, LevelCheck::TenMinutes).end == TrialEnd::Won)
            check.naiveWinners.push_back(policy.name());

    // Two searches: for a runner who never lets go of a direction (quick, and the route
    // has few presses), then, unless every jittered run of that one won, for a player who
    // may also stand and jump straight up. The route kept leaves the most room for a
    // person's timing.
    for (bool standing : {false, true}) {
        if (standing && check.marginWins == check.jitter.runs) break;
        RouteSearch search;
        search.keyChangeCost = RouteKeyChangeCost;
        search.movesWithoutDirection = standing;
        search.start(tiles, columns, rows, start, halfSize);
        if (search.runToEnd() != RouteSearch::Status::Found) {
            if (!check.routeFound) {
                check.nearest = search.furthest();
                check.searchGaveUp = search.gaveUp();
            }
            continue;
        }
        const int foundSteps = static_cast<int>(search.moves.size()) * RouteSearch::FramesPerMove;
        const int maxSteps = foundSteps + LevelCheck::RouteSlack;
        const KeyTimeline route =
            tidyRoute(world, timelineOfMoves(search.moves, RouteSearch::FramesPerMove), maxSteps);
        const TrialResult exact = playKeys(world, route, maxSteps);
        if (exact.end != TrialEnd::Won) continue;
        const int margin = winsWithJitter(world, route, check.jitter, maxSteps);
        const int changes = keyChangeCount(route);
        if (check.routeFound &&
            (margin < check.marginWins || (margin == check.marginWins && changes >= check.keyChanges)))
            continue;
        check.routeFound = true;
        check.route = route;
        check.routeSteps = exact.steps;
        check.keyChanges = changes;
        check.marginWins = margin;
    }
    return check;
}
