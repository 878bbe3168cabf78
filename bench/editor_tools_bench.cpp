// The editor's tools without a window: the route check on the shipped level (target:
// under 1 s on one core; counters: states expanded and kept, seconds of play of the route),
// the memory of an undo history of 200 strokes that each cover the whole window
// (25 x 20 tiles), as the editor records them, and the fill tool over the whole empty level
// (16 384 cells; target: well under a 16.7 ms frame).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "app/editor/EditHistory.h"
#include "app/editor/TileShapes.h"
#include "app/level/LevelFile.h"
#include "support/SFile.h"
#include "world/RouteSearch.h"

namespace {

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
