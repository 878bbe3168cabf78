// The editor's tools without a window: the route check on the shipped level (target:
// under 1 s on one core; counters: states expanded and kept, seconds of play of the route),
// V's work cut into the editor's slices (the route search alone and proved, and the whole
// level check; counters: the longest slice and the mean, target: a few milliseconds),
// the memory of an undo history of 200 strokes that each cover the whole window
// (25 x 20 tiles), as the editor records them, and the fill tool over the whole empty level
// (16 384 cells; target: well under a 16.7 ms frame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "app/editor/EditHistory.h"
#include "app/editor/RouteCheck.h"
#include "app/editor/TileShapes.h"
#include "app/level/LevelFile.h"
#include "app/level/LevelStore.h"
#include "app/level/LevelVerdict.h"
#include "app/level/ReplayRun.h"
#include "support/SFile.h"
#include "world/RouteSearch.h"

namespace {

using Clock = std::chrono::steady_clock;

bool readShippedLevel(LevelFile& level) {
    SFile file;
    return file.openForReading(QV_ASSETS_DIR "/Level.lvl") && level.read(file);
}

// Times each slice of `work` (one call, given the slice's deadline; false when done) and
// reports the longest and the mean in milliseconds.
template <typename Work>
void timeSlices(benchmark::State& state, Work work) {
    const auto slice =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(RouteCheck::SliceSeconds));
    double longest = 0.0, total = 0.0;
    std::size_t slices = 0;
    for (auto _ : state) {
        for (bool more = true; more;) {
            const Clock::time_point begin = Clock::now();
            more = work(begin + slice);
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
            longest = std::max(longest, ms);
            total += ms;
            ++slices;
        }
    }
    state.counters["longest_slice_ms"] = longest;
    state.counters["mean_slice_ms"] = total / static_cast<double>(slices);
    state.counters["slices"] = static_cast<double>(slices) / static_cast<double>(state.iterations());
}

// The route search alone in the editor's slices, proved through the game's world in its last.
void BM_RouteSearchSlicesShippedLevel(benchmark::State& state) {
    LevelFile level;
    if (!readShippedLevel(level)) {
        state.SkipWithError("no shipped level");
        return;
    }
    RouteSearch search;
    bool started = false;
    timeSlices(state, [&](Clock::time_point deadline) {
        if (!started) {
            search.start(level.tiles, LevelColumns, LevelRows, level.player, CharacterHalfSize,
                         level.standingClouds());
            started = true;
        }
        if (search.run(deadline) == RouteSearch::Status::Running) return true;
        benchmark::DoNotOptimize(playOn(level, routeReplay(search.moves, levelHash(level))).steps);
        started = false;
        return false;
    });
}
BENCHMARK(BM_RouteSearchSlicesShippedLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

// V's whole check (LevelVerdict) in the editor's slices, the verdict made in its last.
void BM_LevelVerdictSlicesShippedLevel(benchmark::State& state) {
    LevelFile level;
    if (!readShippedLevel(level)) {
        state.SkipWithError("no shipped level");
        return;
    }
    LevelVerdict verdict;
    bool started = false;
    timeSlices(state, [&](Clock::time_point deadline) {
        if (!started) {
            verdict.start(level, true);
            started = true;
        }
        started = verdict.run(deadline);
        return started;
    });
    if (!verdict.routeProven()) state.SkipWithError("no route the game's world wins");
}
BENCHMARK(BM_LevelVerdictSlicesShippedLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RouteSearchShippedLevel(benchmark::State& state) {
    LevelFile level;
    SFile file;
    if (!file.openForReading(QV_ASSETS_DIR "/Level.lvl") || !level.read(file)) {
        state.SkipWithError("no shipped level");
        return;
    }
    RouteSearch search;
    for (auto _ : state) {
        search.start(level.tiles, LevelColumns, LevelRows, level.player, {8.f, 16.f});
        search.runToEnd();
    }
    if (search.status() != RouteSearch::Status::Found) state.SkipWithError("no route found");
    state.counters["states_expanded"] = static_cast<double>(search.statesExplored());
    state.counters["states_kept"] = static_cast<double>(search.statesKept());
    state.counters["route_seconds"] = search.pathSeconds();
}
BENCHMARK(BM_RouteSearchShippedLevel)->Unit(benchmark::kMillisecond);

void BM_UndoHistoryOf200FullScreenStrokes(benchmark::State& state) {
    constexpr int Strokes = 200, Width = 25, Height = 20;
    std::size_t bytes = 0;
    for (auto _ : state) {
        EditHistory history;
        for (int s = 0; s < Strokes; ++s) {
            EditStep step;
            for (int y = 0; y < Height; ++y)
                for (int x = 0; x < Width; ++x)
                    step.tiles.push_back({static_cast<std::uint32_t>(x + s % 8 + LevelColumns * y),
                                          static_cast<std::uint8_t>(s % 4),
                                          static_cast<std::uint8_t>((s + 1) % 4)});
            history.record(std::move(step));
        }
        bytes = history.bytes();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["history_bytes"] = static_cast<double>(bytes);
    state.counters["bytes_per_stroke"] = static_cast<double>(bytes) / Strokes;
}
BENCHMARK(BM_UndoHistoryOf200FullScreenStrokes)->Unit(benchmark::kMillisecond);

void BM_FillWholeEmptyLevel(benchmark::State& state) {
    TileGrid grid;
    grid.resize(LevelColumns, LevelRows);
    std::fill(grid.tiles.begin(), grid.tiles.end(), std::uint8_t{TileEmpty});
    std::uint8_t kind = TileEmpty;
    std::size_t filled = 0;
    for (auto _ : state) {
        // Each pass fills the whole level back with the other kind; a fresh change list each
        // time, as the editor makes for each click.
        kind = kind == TileEmpty ? std::uint8_t{TileWall} : std::uint8_t{TileEmpty};
        EditStep step;
        fillArea(grid, {128, 32}, kind, step.tiles);
        filled = step.tiles.size();
        benchmark::DoNotOptimize(step.tiles.data());
    }
    if (filled != LevelCells) state.SkipWithError("the fill missed cells");
    state.counters["cells"] = static_cast<double>(filled);
}
BENCHMARK(BM_FillWholeEmptyLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
