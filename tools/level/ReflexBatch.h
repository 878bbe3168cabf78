#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "ReflexPlayer.h"

class LevelFile;

// The checkpoints of a level (its "Checkpoint" cells) in the order a player going right
// meets them: by column, then row.
std::vector<glm::ivec2> checkpointsOf(const LevelFile& level);

// What a seeded batch of reflex players makes of a level.
struct ReflexFigures {
    int attempts = 0;          // from the level's start
    int wins = 0;              // of those, how many reached the flag
    std::vector<int> reached;  // per checkpoint in order: attempts from the start that raised it
    // Per checkpoint: attempts started standing at it (the level's enemies as its file has
    // them), and how many of them got to the next checkpoint, or the flag from the last.
    std::vector<int> fromCheckpoint;
    std::vector<int> onFromCheckpoint;
    // The column of the cell where each attempt from the start that did not win ended.
    std::vector<int> failedAt;

    static int percent(int part, int whole) { return whole > 0 ? (100 * part + whole / 2) / whole : 0; }
};

// Plays `attempts` attempts from the start, attempt i with seed `seed` + i, and
// `segmentAttempts` from each checkpoint, with seeds of their own (see segmentSeed).
// The seed of attempt `attempt` from checkpoint `checkpoint` (0 the first): far from every
// other checkpoint's and the start's.
std::uint32_t segmentSeed(std::uint32_t seed, std::size_t checkpoint, int attempt);

ReflexFigures reflexFigures(const LevelFile& level, std::uint32_t seed, int attempts, int segmentAttempts,
                            const ReflexTraits& traits = {});
