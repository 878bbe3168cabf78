// Saving and loading the shipped level through the playing state (no GL: the state is built
// without sprite sheets). Target: each under 1 ms.
#include <filesystem>

#include <benchmark/benchmark.h>

#include "world_bench_scene.h"

namespace {

void BM_SaveShippedLevel(benchmark::State& state) {
    WorldScene scene(QV_ASSETS_DIR "/Level.lvl");
    for (auto _ : state) scene.playing->saveLevel("Saved.lvl");
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size("Saved.lvl"));
    state.counters["entities"] = static_cast<double>(scene.playing->entities.size());
}
BENCHMARK(BM_SaveShippedLevel)->Unit(benchmark::kMicrosecond);

void BM_LoadShippedLevel(benchmark::State& state) {
    WorldScene scene(QV_ASSETS_DIR "/Level.lvl");
    // Paused, the update only deletes the entities that the load replaced, as the game's
    // next update would; without it they would pile up.
    scene.playing->paused = true;
    for (auto _ : state) {
        scene.playing->loadLevel("Level.lvl");
        scene.playing->update(scene.game);
    }
    state.counters["entities"] = static_cast<double>(scene.playing->entities.size());
}
BENCHMARK(BM_LoadShippedLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
