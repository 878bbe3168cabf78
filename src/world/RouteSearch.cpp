#include "world/RouteSearch.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "world/EPhysical.h"
#include "world/FixedStep.h"
#include "world/GridPlayer.h"
#include "world/GridTrial.h"
#include "world/LevelGeometry.h"

namespace {

// Weight of one cell of distance to the flag against one move made. A run covers a cell in
// about 3.5 moves; a little above that the search heads for the flag and finds a route
// about a third longer than the shortest, after a twentieth of the states (3: nearly the
// shortest after twice as many; 8: twice as long).
constexpr std::uint64_t MovesPerCellWeight = 4;

EPlayer::Controls controlsOf(std::uint8_t move) {
    EPlayer::Controls controls;
    controls.right = move % 3 == 1;
    controls.left = move % 3 == 2;
    controls.jump = move >= 3;
    return controls;
}

// States closer than 2 pixels and 4 (across) or 8 (up and down) pixels per second count
// as one; 16 bits per component hold every position of the level and speed reached.
std::uint64_t stateKey(glm::vec2 position, glm::vec2 velocity) {
    const auto q = [](float v, float unit, std::int64_t offset) {
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(std::floor(v / unit)) + offset) & 0xFFFFu;
    };
    return q(position.x, 2.f, 1024) | q(position.y, 2.f, 1024) << 16 | q(velocity.x, 4.f, 256) << 32 |
           q(velocity.y, 8.f, 256) << 48;
}

}  // namespace

RouteSearch::RouteSearch() = default;
RouteSearch::~RouteSearch() = default;

void RouteSearch::start(const std::vector<std::uint8_t>& levelTiles, std::uint32_t levelColumns,
                        std::uint32_t levelRows, glm::vec2 start, glm::vec2 halfSize,
                        std::vector<glm::vec2> standingClouds) {
    clear();
    probe = std::make_unique<GridTrial>(levelTiles, levelColumns, levelRows, start, halfSize);
    probe->setStandingClouds(std::move(standingClouds));
    columns = levelColumns;
    rows = levelRows;
    startPoint = start;

    measureWinDistances();
    seen.insert(stateKey(start, {0.f, 0.f}));
    keep({start, {0.f, 0.f}, -1, 0}, 0);
    state = Status::Running;
    if (!hasWin) finish(Status::NoRoute, 0);
}

void RouteSearch::clear() {
    nodes.clear();
    nodes.shrink_to_fit();
    seen = {};
    open = {};
    winDistance.clear();
    route.clear();
    moves.clear();
    expanded = nearest = kept = 0;
    nearestDistance = UINT32_MAX;
    hasWin = stoppedAtCap = false;
    state = Status::Idle;
}

void RouteSearch::measureWinDistances() {
    // Cells to the nearest "Win" tile through cells a body can be in (not solid, no
    // spike), four ways; solid cells and cells cut off stay at the maximum.
    const std::vector<std::uint8_t>& tiles = probe->tiles();
    const std::size_t count = tiles.size();
    winDistance.assign(count, UINT16_MAX);
    std::deque<std::size_t> queue;
    for (std::size_t i = 0; i < count; ++i)
        if (tiles[i] == TileWin) {
            winDistance[i] = 0;
            queue.push_back(i);
        }
    hasWin = !queue.empty();
    while (!queue.empty()) {
        const std::size_t cell = queue.front();
        queue.pop_front();
        const std::size_t x = cell % columns, y = cell / columns;
        const std::uint16_t d = static_cast<std::uint16_t>(winDistance[cell] + 1);
        const auto visit = [&](std::size_t n) {
            if (winDistance[n] == UINT16_MAX && !isSolid(tiles[n]) && tiles[n] != TileSpike) {
                winDistance[n] = d;
                queue.push_back(n);
            }
        };
        if (x > 0) visit(cell - 1);
        if (x + 1 < columns) visit(cell + 1);
        if (y > 0) visit(cell - columns);
        if (y + 1 < rows) visit(cell + columns);
    }
}

RouteSearch::Outcome RouteSearch::play(Node& node, std::uint8_t move) {
    probe->restartAt(node.position, node.velocity);
    const EPlayer::Controls controls = controlsOf(move);
    TrialEnd end = TrialEnd::Playing;
    for (int f = 0; f < FramesPerMove && end == TrialEnd::Playing; ++f) end = probe->step(controls);
    node.position = probe->player().position;
    node.velocity = probe->player().velocity;
    switch (end) {
        case TrialEnd::Won:
            return Outcome::Won;
        case TrialEnd::Dead:
            return Outcome::Dead;
        case TrialEnd::Lost:
            return Outcome::Lost;
        case TrialEnd::Playing:
            break;
    }
    return Outcome::Alive;
}

std::uint32_t RouteSearch::distanceToWin(glm::vec2 position) const {
    const float cx = std::floor(position.x / TileSize);
    const float cy = std::floor(position.y / TileSize);
    if (!(cx >= 0.f && cy >= 0.f && cx < columns && cy < rows)) return UINT16_MAX;
    return winDistance[static_cast<std::size_t>(cx) + columns * static_cast<std::size_t>(cy)];
}

void RouteSearch::keep(const Node& node, std::uint32_t depth) {
    nodes.push_back(node);
    const std::uint32_t distance = distanceToWin(node.position);
    if (distance < nearestDistance) {
        nearestDistance = distance;
        nearest = nodes.size() - 1;
    }
    // Nearest to the flag first, then the shortest way there: a route in a level that has
    // one is found without first visiting everything reachable in less time.
    const std::uint64_t estimate = static_cast<std::uint64_t>(distance) * MovesPerCellWeight + depth +
                                   static_cast<std::uint64_t>(node.keyChanges) * keyChangeCost;
    open.push({estimate << 32 | depth, static_cast<std::uint32_t>(nodes.size() - 1)});
}

RouteSearch::Status RouteSearch::run(std::chrono::steady_clock::time_point deadline) {
    constexpr std::size_t ClockEvery = 32;  // states between two looks at the clock
    while (state == Status::Running) {
        if (open.empty() || nodes.size() >= maxStates) {
            stoppedAtCap = !open.empty();
            finish(Status::NoRoute, nearest);
            break;
        }
        const std::uint32_t depth = static_cast<std::uint32_t>(open.top().first & 0xFFFFFFFFu) + 1;
        const std::size_t parent = open.top().second;
        open.pop();
        ++expanded;
        for (std::uint8_t move = 0; move < 6; ++move) {
            if (!movesWithoutDirection && move % 3 == 0) continue;
            Node child = nodes[parent];
            const Outcome outcome = play(child, move);
            if (outcome == Outcome::Dead || outcome == Outcome::Lost) continue;
            child.parent = static_cast<std::int32_t>(parent);
            child.move = move;
            if (move != nodes[parent].move && child.keyChanges < UINT16_MAX) ++child.keyChanges;
            if (outcome == Outcome::Won) {
                nodes.push_back(child);
                finish(Status::Found, nodes.size() - 1);
                break;
            }
            if (seen.insert(stateKey(child.position, child.velocity)).second) keep(child, depth);
        }
        if (expanded % ClockEvery == 0 && std::chrono::steady_clock::now() >= deadline) break;
    }
    return state;
}

RouteSearch::Status RouteSearch::runToEnd() {
    return run(std::chrono::steady_clock::time_point::max());
}

void RouteSearch::finish(Status result, std::size_t endNode) {
    state = result;
    moves.clear();
    for (std::int32_t n = static_cast<std::int32_t>(endNode); n > 0;
         n = nodes[static_cast<std::size_t>(n)].parent)
        moves.push_back(nodes[static_cast<std::size_t>(n)].move);
    std::reverse(moves.begin(), moves.end());

    // The same steps again, one position per game step, for drawing.
    route.clear();
    route.push_back(startPoint);
    probe->restart();
    TrialEnd end = TrialEnd::Playing;
    for (std::uint8_t move : moves) {
        const EPlayer::Controls controls = controlsOf(move);
        for (int f = 0; f < FramesPerMove && end == TrialEnd::Playing; ++f) {
            end = probe->step(controls);
            route.push_back(probe->player().position);
        }
    }

    // The route is kept; the states are not.
    kept = nodes.size();
    nodes.clear();
    nodes.shrink_to_fit();
    seen = {};
    open = {};
}

float RouteSearch::pathSeconds() const {
    return route.size() > 1 ? static_cast<float>(route.size() - 1) * FixedStep : 0.f;
}
