#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <vector>

#include "world/KeyTimeline.h"

class GridTrial;

// Whether a level is worth playing, measured on the player and the tiles alone (GridTrial:
// Hatmen and their clouds are left out): a route reaches the flag, no naive way of holding
// keys does, and the route survives a person's timing.

// A naive player: keys held throughout, jump perhaps pressed for one step every few steps.
struct NaivePolicy {
    EPlayer::Controls held;
    int jumpEvery = 0;  // steps between the one-step jump presses; 0 for none

    EPlayer::Controls keysAt(int step) const;
    std::string name() const;
};

// No input; then, for Right and then for Left: the key held, with Jump held, and with Jump
// pressed one step in every k for k = 1 to 180.
std::vector<NaivePolicy> naivePolicies();

// Plays `policy` from the start for at most `maxSteps` steps.
TrialResult playPolicy(TrialWorld& world, const NaivePolicy& policy, int maxSteps);

// playPolicy a few steps at a time. Borrows the world; construction restarts it.
class PolicyRun {
public:
    PolicyRun(TrialWorld& world, const NaivePolicy& policy, int maxSteps);
    // Plays at most `steps` more steps; false once play has ended, its time is up or it has
    // come back to a state it was in.
    bool advance(int steps);
    const TrialResult& result() const { return played; }

private:
    TrialWorld* world;
    NaivePolicy policy;
    int maxSteps;
    int period;
    // The states at the start of the last 128 periods of the keys; a hop takes 113 steps.
    std::array<glm::vec4, 128> seen;
    std::size_t periods = 0;
    bool repeated = false;
    TrialResult played;
};

// A route a person would follow, from the search's tenth-of-a-second moves: changes that
// the route wins without are dropped (fewest presses), then each change left is moved to the
// middle of the steps it may come at with the others where they are (the most room to
// miss). Still wins on `world` with exact timing.
KeyTimeline tidyRoute(TrialWorld& world, KeyTimeline route, int maxSteps);

// tidyRoute as a series of questions, so a caller can spread it over frames: play each
// candidate() on the world for the route's steps and answer() whether it won.
class RouteTidier {
public:
    explicit RouteTidier(const KeyTimeline& route);
    // The timeline to play next, or null once the route is tidy. Valid until answer().
    const KeyTimeline* candidate();
    void answer(bool won);
    const KeyTimeline& route() const { return tidy; }

private:
    enum class Stage { Drop, Move, Done };
    // Prepares the next candidate of the stage; false when the stage has none left.
    bool nextDrop();
    bool nextMove();

    KeyTimeline tidy;
    KeyTimeline trying;
    bool pending = false;
    Stage stage = Stage::Drop;
    // Dropping: change i, edit 0 (alone), 1 (with the next) or 2 (taking the next's keys).
    std::size_t i = 0;
    int edit = 0;
    bool droppedInPass = false;
    // Moving: the pass, change i's step, and how far it may come early and late.
    int pass = 0;
    bool moving = false;
    int at = 0, early = 0, late = 0;
    bool scanningLate = false;
    bool lateFound = false;
};

// Columns of the level that hold no tile, from `first` to `last`.
struct ColumnSpan {
    int first = 0;
    int last = 0;
};

// The empty columns right of the level's flag, up to its right edge, when they are wider
// than the screen shows (a player at the flag sees them, and nothing else is there); none
// without a flag.
std::optional<ColumnSpan> emptyColumnsPastFlag(const std::vector<std::uint8_t>& tiles, std::uint32_t columns,
                                               std::uint32_t rows);

struct LevelCheck {
    static constexpr int TenMinutes = 36'000;  // steps of play the naive players get
    static constexpr int RouteSlack = 600;     // steps a route may run past its exact length

    bool routeFound = false;
    KeyTimeline route;            // tidied; empty without a route
    glm::vec2 nearest{0.f, 0.f};  // without a route: the point reached nearest to a "Win" tile
    bool searchGaveUp = false;    // no route found within the search's limit of states
    bool levelHasWin = false;
    std::size_t searchStates = 0;  // states the search that answered kept
    int routeSteps = 0;
    int keyChanges = 0;
    int policiesTried = 0;
    std::vector<std::string> naiveWinners;  // names of the naive policies that win
    std::optional<NaivePolicy> firstNaiveWinner;
    int marginWins = 0;
    Jitter jitter;
    int marginPercentNeeded = 80;

    int marginPercent() const { return jitter.runs > 0 ? 100 * marginWins / jitter.runs : 0; }
    bool winnable() const { return routeFound; }
    bool notNaive() const { return naiveWinners.empty(); }
    bool marginHolds() const { return routeFound && marginWins * 100 >= marginPercentNeeded * jitter.runs; }
    bool passes() const { return winnable() && notNaive() && marginHolds(); }
};

// The whole check of one level (tiles: columns x rows kinds from the top; the player's box
// has half extents `halfSize`, centred on `start`). The first level must leave more room
// for timing (95 % of runs instead of 80 %).
LevelCheck checkLevel(const std::vector<std::uint8_t>& tiles, std::uint32_t columns, std::uint32_t rows,
                      glm::vec2 start, glm::vec2 halfSize, bool firstLevel);
