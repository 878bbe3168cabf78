#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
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

// A route a person would follow, from the search's tenth-of-a-second moves: changes that
// the route wins without are dropped (fewest presses), then each change left is moved to the
// middle of the steps it may come at with the others where they are (the most room to
// miss). Still wins on `world` with exact timing.
KeyTimeline tidyRoute(TrialWorld& world, KeyTimeline route, int maxSteps);

struct LevelCheck {
    static constexpr int TenMinutes = 36'000;  // steps of play the naive players get
    static constexpr int RouteSlack = 600;     // steps a route may run past its exact length

    bool routeFound = false;
    KeyTimeline route;            // tidied; empty without a route
    glm::vec2 nearest{0.f, 0.f};  // without a route: the point reached nearest to a "Win" tile
    bool searchGaveUp = false;    // no route found within the search's limit of states
    int routeSteps = 0;
    int keyChanges = 0;
    int policiesTried = 0;
    std::vector<std::string> naiveWinners;  // names of the naive policies that win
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
