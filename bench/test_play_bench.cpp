// What T costs besides play itself: finding Jane a free cell when the whole level must be
// searched (every cell solid: the answer is none), and keeping the shipped level's world and
// putting it back after a test, Hatmen and all.
#include <benchmark/benchmark.h>

#include "app/editor/FreeCell.h"
#include "app/editor/KeptWorld.h"
#include "app/level/LevelStore.h"
#include "world/LevelGeometry.h"
#include "world/TileGrid.h"
#include "world/World.h"

namespace {

void BM_NearestFreeCellInASolidLevel(benchmark::State& state) {
    TileGrid grid;
    grid.resize(LevelColumns, LevelRows);  // all Floor
    for (auto _ : state) benchmark::DoNotOptimize(nearestFreeCell(grid, {0, 0}, CharacterHalfSize));
}
BENCHMARK(BM_NearestFreeCellInASolidLevel)->Unit(benchmark::kMicrosecond);

void BM_KeepAndRestoreTheShippedLevel(benchmark::State& state) {
    World world;
    startLevelWorld(world);
    if (!loadLevelInto(world, QV_ASSETS_DIR "/Level.lvl").ok) {
        state.SkipWithError("no shipped level");
        return;
    }
    world.flushPendingRemoval();
    KeptWorld kept;
    for (auto _ : state) {
        kept.keep(world);
        kept.restore(world);
    }
    state.counters["entities"] = static_cast<double>(world.entities.size());
}
BENCHMARK(BM_KeepAndRestoreTheShippedLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
