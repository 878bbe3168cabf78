// Saving and loading the shipped level through the playing state (no GL: the state is built
// without sprite sheets). Target: each under 1 ms.
#include <benchmark/benchmark.h>

#include <filesystem>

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

// One update that deletes 100 000 Hatmen, as after loading over a crowded level: each
// leaves the entity list and takes its sprite out of the state's and the renderer's lists.
// The argument is the number of Hatmen that stay, in those lists all the while (a load of a
// level as crowded as the old one). Target: under 10 ms.
void BM_RemoveHundredThousandEntities(benchmark::State& state) {
    WorldScene scene;
    scene.playing->enter();
    scene.playing->paused = true;
    const auto addHatmen = [&](int count) {
        for (int i = 0; i < count; ++i) {
            EHatman* hatman = new EHatman(scene.playing.get());
            hatman->setPosition({static_cast<float>(i % 4000), 100.f});
            scene.playing->entities.push_back(hatman);
        }
    };
    addHatmen(static_cast<int>(state.range(0)));
    const std::size_t kept = scene.playing->entities.size();
    for (auto _ : state) {
        state.PauseTiming();
        addHatmen(100000);
        auto& entities = scene.playing->entities;
        scene.playing->pendingRemoval.assign(entities.begin() + static_cast<std::ptrdiff_t>(kept),
                                             entities.end());
        state.ResumeTiming();
        scene.playing->update(scene.game);
    }
    state.counters["entities left"] = static_cast<double>(scene.playing->entities.size());
}
BENCHMARK(BM_RemoveHundredThousandEntities)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
