#include "world/LevelCheck.h"

#include <algorithm>
#include <array>

#include "world/LevelChecker.h"
#include "world/LevelGeometry.h"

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
    PolicyRun run(world, policy, maxSteps);
    run.advance(maxSteps);
    return run.result();
}

PolicyRun::PolicyRun(TrialWorld& on, const NaivePolicy& naive, int steps)
    : world(&on), policy(naive), maxSteps(steps), period(std::max(naive.jumpEvery, 1)) {
    seen.fill(glm::vec4(NAN));
    world->restart();
}

bool PolicyRun::advance(int steps) {
    for (int i = 0; i < steps; ++i) {
        if (repeated || played.steps >= maxSteps || played.end != TrialEnd::Playing) return false;
        // A state seen before at the start of a period of the keys repeats what followed it
        // forever (stuck at a wall, standing, hopping in place): nothing new in the time left.
        if (played.steps % period == 0) {
            const glm::vec4 now = world->bodyState();
            if (std::find(seen.begin(), seen.end(), now) != seen.end()) {
                repeated = true;
                return false;
            }
            seen[periods++ % seen.size()] = now;
        }
        played.end = world->step(policy.keysAt(played.steps));
        ++played.steps;
    }
    return !repeated && played.steps < maxSteps && played.end == TrialEnd::Playing;
}

namespace {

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

// Most room: each change is moved up to 2 s each way.
constexpr int Reach = 120;
// Every change is moved twice over, because moving one changes the room of its neighbours.
constexpr int MovePasses = 2;

}  // namespace

KeyTimeline tidyRoute(TrialWorld& world, KeyTimeline route, int maxSteps) {
    RouteTidier tidier(route);
    while (const KeyTimeline* keys = tidier.candidate())
        tidier.answer(playKeys(world, *keys, maxSteps).end == TrialEnd::Won);
    return tidier.route();
}

RouteTidier::RouteTidier(const KeyTimeline& route) : tidy(merged(route)) {}

// Fewest presses first: drop any change the route still wins without, until none can go. A
// change goes alone, with the one after it (a short press and its release), or by taking the
// keys of the one after it (keys released for a while, then pressed again: kept pressed
// instead). Then the most room: each change to the middle of the steps at which it still
// wins.
const KeyTimeline* RouteTidier::candidate() {
    if (pending) return &trying;
    if (stage == Stage::Drop && !nextDrop()) {
        stage = Stage::Move;
        pass = 0;
        i = 0;
        moving = false;
    }
    if (stage == Stage::Move && !nextMove()) stage = Stage::Done;
    pending = stage != Stage::Done;
    return pending ? &trying : nullptr;
}

bool RouteTidier::nextDrop() {
    for (;;) {
        if (i >= tidy.size()) {
            // A pass that dropped something is followed by another, until none can go.
            if (!droppedInPass) return false;
            droppedInPass = false;
            i = 0;
            edit = 0;
            continue;
        }
        if (edit > 2 || (edit > 0 && i + 1 >= tidy.size())) {
            ++i;
            edit = 0;
            continue;
        }
        KeyTimeline without = tidy;
        if (edit == 2) without[i].keys = without[i + 1].keys;
        const std::size_t from = edit == 2 ? i + 1 : i;
        without.erase(without.begin() + static_cast<std::ptrdiff_t>(from),
                      without.begin() + static_cast<std::ptrdiff_t>(from + (edit == 1 ? 2 : 1)));
        trying = merged(without);
        return true;
    }
}

bool RouteTidier::nextMove() {
    for (;;) {
        if (i >= tidy.size()) {
            if (++pass >= MovePasses) return false;
            i = 0;
            continue;
        }
        if (!moving) {
            if (tidy[i].step == 0) {
                ++i;
                continue;
            }
            at = early = late = tidy[i].step;
            moving = true;
            scanningLate = false;
            lateFound = false;
        }
        if (!scanningLate) {
            if (at - early < Reach && movedChange(tidy, i, early - 1, trying)) return true;
            scanningLate = true;
        }
        if (!lateFound && late - at < Reach && movedChange(tidy, i, late + 1, trying)) return true;
        tidy[i].step = (early + late) / 2;
        moving = false;
        ++i;
    }
}

void RouteTidier::answer(bool won) {
    if (!pending) return;
    pending = false;
    if (stage == Stage::Drop) {
        if (won) {
            tidy = trying;
            droppedInPass = true;
            ++i;  // on to the change after, in the route as it is now
            edit = 0;
        } else {
            ++edit;
        }
    } else if (!scanningLate) {
        if (won)
            --early;
        else
            scanningLate = true;
    } else if (won) {
        ++late;
    } else {
        lateFound = true;
    }
}

std::optional<ColumnSpan> emptyColumnsPastFlag(const std::vector<std::uint8_t>& tiles, std::uint32_t columns,
                                               std::uint32_t rows) {
    const auto columnHas = [&](std::uint32_t column, auto test) {
        for (std::uint32_t row = 0; row < rows; ++row)
            if (test(tiles[column + columns * row])) return true;
        return false;
    };
    int flag = -1, lastUsed = -1;
    for (std::uint32_t column = 0; column < columns; ++column) {
        if (columnHas(column, [](std::uint8_t kind) { return kind == TileWin; }))
            flag = static_cast<int>(column);
        if (columnHas(column, [](std::uint8_t kind) { return kind != TileEmpty; }))
            lastUsed = static_cast<int>(column);
    }
    const int screenColumns = static_cast<int>(WorldView.x / TileSize);
    const int first = lastUsed + 1, last = static_cast<int>(columns) - 1;
    if (flag < 0 || last - first + 1 <= screenColumns) return std::nullopt;
    return ColumnSpan{first, last};
}

LevelCheck checkLevel(const std::vector<std::uint8_t>& tiles, std::uint32_t columns, std::uint32_t rows,
                      glm::vec2 start, glm::vec2 halfSize, bool firstLevel) {
    LevelChecker checker;
    checker.start(tiles, columns, rows, start, halfSize, firstLevel);
    checker.runToEnd();
    return checker.result();
}
