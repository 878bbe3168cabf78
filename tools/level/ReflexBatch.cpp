/*
 * Plays a level many times through playReflex and tallies the results, first for whole runs and
 * then for runs begun at each checkpoint. checkpointsOf fixes the order of the checkpoints, and
 * the per-checkpoint vectors of the figures share its indices.
 */
#include "ReflexBatch.h"

#include <algorithm>

#include "app/level/LevelFile.h"
#include "world/LevelGeometry.h"

namespace {

bool raised(const ReflexAttempt& attempt, glm::ivec2 checkpoint) {
    return std::find(attempt.checkpoints.begin(), attempt.checkpoints.end(), checkpoint) !=
           attempt.checkpoints.end();
}

}  // namespace

std::vector<glm::ivec2> checkpointsOf(const LevelFile& level) {
    std::vector<glm::ivec2> cells;
    // Columns outside, rows inside: the list runs by rising x, and reflexFigures takes the next
    // entry as the next goal.
    for (int x = 0; x < static_cast<int>(LevelColumns); ++x)
        for (int y = 0; y < static_cast<int>(LevelRows); ++y) {
            const std::size_t i = static_cast<std::size_t>(x) + LevelColumns * static_cast<std::size_t>(y);
            // Cells past the end of a short tile list are skipped.
            if (i < level.tiles.size() && level.tiles[i] == TileCheckpoint) cells.push_back({x, y});
        }
    return cells;
}

std::uint32_t segmentSeed(std::uint32_t seed, std::size_t checkpoint, int attempt) {
    // Seed 7, checkpoint 0, attempt 3 gives 100010. Whole runs use seed + i, so the ranges stay
    // apart while each series has at most 100000 attempts.
    return seed + 100'000u * static_cast<std::uint32_t>(checkpoint + 1) + static_cast<std::uint32_t>(attempt);
}

ReflexFigures reflexFigures(const LevelFile& level, std::uint32_t seed, int attempts, int segmentAttempts,
                            const ReflexTraits& traits) {
    const std::vector<glm::ivec2> checkpoints = checkpointsOf(level);
    ReflexFigures figures;
    figures.attempts = attempts;
    figures.reached.assign(checkpoints.size(), 0);
    for (int i = 0; i < attempts; ++i) {
        const ReflexAttempt attempt = playReflex(level, seed + static_cast<std::uint32_t>(i), traits);
        if (attempt.end == ReflexAttempt::End::Won)
            ++figures.wins;
        else
            figures.failedAt.push_back(cellOf(attempt.endAt.x));
        for (std::size_t c = 0; c < checkpoints.size(); ++c)
            if (raised(attempt, checkpoints[c])) ++figures.reached[c];
    }
    figures.fromCheckpoint.assign(checkpoints.size(), segmentAttempts);
    figures.onFromCheckpoint.assign(checkpoints.size(), 0);
    for (std::size_t c = 0; c < checkpoints.size(); ++c)
        for (int i = 0; i < segmentAttempts; ++i) {
            const ReflexAttempt attempt =
                playReflex(level, segmentSeed(seed, c, i), traits, checkpointStanding(checkpoints[c]));
            // The last checkpoint has no next one, so there only a win counts; elsewhere a win
            // that misses the next checkpoint does not.
            const bool on = c + 1 < checkpoints.size() ? raised(attempt, checkpoints[c + 1])
                                                       : attempt.end == ReflexAttempt::End::Won;
            if (on) ++figures.onFromCheckpoint[c];
        }
    return figures;
}
