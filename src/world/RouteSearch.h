#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <queue>
#include <unordered_set>
#include <utility>
#include <vector>

class GridTrial;

// Can a level be won? A best-first search over the moves a player can make, each a
// tenth of a second (six game steps) of held keys: nothing, right, left, each with or
// without jump. Every step is the game's own player step (EPlayer::move) on a copy of the
// tiles, so the answer follows the physics as it stands. A route ends on the first step
// whose box touches a "Win" tile without touching a "Spike". Hatmen and the clouds they
// throw are left out: they can be stomped or jumped, and a hit costs one of three points.
// A standing cloud is not: it hits whoever comes by and knocks her back off the route, so
// it is kept out of like a spike.
// States nearest to a "Win" tile (in cells a body can pass) and reached soonest go first,
// so the route found is a route, not the shortest; "no route" visits every reachable state.
//
// The search runs in slices (run() with a deadline), so a caller with a window can spread
// it over frames; runToEnd() does it all at once. No GL, no threads.
class RouteSearch {
public:
    enum class Status { Idle, Running, Found, NoRoute };

    static constexpr int FramesPerMove = 6;
    // States kept at most, about 70 bytes each with the visited set and the queue: 200 MB
    // at the cap. Searching all of the shipped level without its flag keeps 1 million.
    static constexpr std::size_t DefaultMaxStates = 3'000'000;

    RouteSearch();
    ~RouteSearch();
    RouteSearch(const RouteSearch&) = delete;
    RouteSearch& operator=(const RouteSearch&) = delete;

    // Starts a new search on a copy of `tiles` (columns x rows kinds, row by row from the
    // top, 16-pixel cells) for a player whose box has half extents `halfSize`, standing at
    // `start` (its centre, world pixels), with the level's standing clouds at
    // `standingClouds` (centres). A level without a "Win" tile ends at once.
    void start(const std::vector<std::uint8_t>& tiles, std::uint32_t columns, std::uint32_t rows,
               glm::vec2 start, glm::vec2 halfSize, std::vector<glm::vec2> standingClouds = {});
    // Expands states until the search ends or `deadline` has passed (the clock is read
    // every few dozen states). Returns the status after the slice.
    Status run(std::chrono::steady_clock::time_point deadline);
    Status runToEnd();
    // Drops the search and its memory; the status becomes Idle.
    void clear();

    Status status() const { return state; }
    bool running() const { return state == Status::Running; }
    std::size_t statesExplored() const { return expanded; }
    // Distinct states found (each kept once): so far, or when the search ended.
    std::size_t statesKept() const { return state == Status::Running ? nodes.size() : kept; }
    bool levelHasWin() const { return hasWin; }
    // NoRoute because maxStates was reached, not because every reachable state was seen.
    bool gaveUp() const { return stoppedAtCap; }
    // Centre of the player after every game step of the route (Found), or of the way to
    // the reached point nearest to a "Win" tile (NoRoute); the start comes first.
    const std::vector<glm::vec2>& path() const { return route; }
    // Seconds of play along path().
    float pathSeconds() const;
    // Found: where the route touches the flag. NoRoute: the reached point nearest to a
    // "Win" tile (the start when the level has none).
    glm::vec2 furthest() const { return route.empty() ? startPoint : route.back(); }

    std::size_t maxStates = DefaultMaxStates;
    // Moves a change of keys costs against the route's length: above 0 the search prefers
    // routes with fewer presses and releases (a person's), at the price of more states.
    std::uint32_t keyChangeCost = 0;
    // Whether a move may hold neither left nor right (standing, or a jump straight up).
    // Without them the player never lets go of a direction: routes of a runner.
    bool movesWithoutDirection = true;
    // The moves of path(), one per tenth of a second: 0 no key, 1 right, 2 left; 3 to 5
    // the same with jump held.
    std::vector<std::uint8_t> moves;

private:
    struct Node {
        glm::vec2 position;
        glm::vec2 velocity;
        std::int32_t parent;
        std::uint8_t move;
        std::uint16_t keyChanges = 0;  // from the start to here
    };
    enum class Outcome { Alive, Dead, Won, Lost };

    // (distance to a "Win" tile << 32 | moves from the start), node index; smallest first.
    using OpenEntry = std::pair<std::uint64_t, std::uint32_t>;

    Outcome play(Node& node, std::uint8_t move);
    std::uint32_t distanceToWin(glm::vec2 position) const;
    void keep(const Node& node, std::uint32_t depth);
    void finish(Status result, std::size_t endNode);
    void measureWinDistances();

    std::unique_ptr<GridTrial> probe;  // the level's tiles and the player trying the moves
    std::uint32_t columns = 0;
    std::uint32_t rows = 0;
    glm::vec2 startPoint{0.f, 0.f};
    std::vector<std::uint16_t> winDistance;  // cells to the nearest "Win" tile, per cell
    std::vector<Node> nodes;
    std::unordered_set<std::uint64_t> seen;
    std::priority_queue<OpenEntry, std::vector<OpenEntry>, std::greater<OpenEntry>> open;
    std::size_t expanded = 0;  // nodes whose moves were tried
    std::size_t nearest = 0;   // node nearest to a "Win" tile so far
    std::size_t kept = 0;      // nodes.size() when the search ended
    std::uint32_t nearestDistance = UINT32_MAX;
    bool hasWin = false;
    bool stoppedAtCap = false;
    Status state = Status::Idle;
    std::vector<glm::vec2> route;
};
