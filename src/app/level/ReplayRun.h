#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/level/Replay.h"
#include "world/KeyTimeline.h"
#include "world/LevelCheck.h"

class LevelFile;
class World;

// How a replayed run ended, in the words the game and the level checker print.
struct ReplayEnd {
    enum class Kind { Won, Died, Quit };
    Kind kind = Kind::Quit;
    std::uint32_t steps = 0;  // updates played, the one that ended play included
    int health = 0;           // the player's hit points then
};

// "won at step 812 with 3 hit points", "died at step ...", "quit at step ...".
std::string describe(const ReplayEnd& end);

// Sets `world` up as the playing screen starts a level: the player first in the walk (at
// the level's start, with the game's box), then one entity per record the game makes.
void setUpPlay(World& world, const LevelFile& level);

// Plays `replay` on `world` (set up by setUpPlay, not yet stepped) update by update as the
// playing screen does, with no window: the toggles flip the pause and slow motion, the
// entities step unless paused, removals are flushed. Ends at the update in which play ends
// (a win or a death, told apart by the hit points left), or as a quit when the replay runs
// out first. Touches no GL: a bare World draws nothing.
ReplayEnd runReplay(World& world, const Replay& replay);

// Plays `replay` on a new headless world set up with `level`, as check_level --replay does.
ReplayEnd playOn(const LevelFile& level, const Replay& replay);

// Keys held from the start (the last change held on) as a replay of `steps` updates of the
// level hashing to `levelHash`.
Replay timelineReplay(const KeyTimeline& keys, int steps, std::uint64_t levelHash);
// A naive player's keys for `steps` updates, the same.
Replay policyReplay(const NaivePolicy& policy, int steps, std::uint64_t levelHash);

// The route search's moves (one per RouteSearch::FramesPerMove updates: 0 no key, 1 right,
// 2 left, 3 to 5 the same with jump) as a replay of the level hashing to `levelHash`.
Replay routeReplay(const std::vector<std::uint8_t>& moves, std::uint64_t levelHash);
