// One playing-state update of 1 000 Hatmen standing on a floor. Target: at most 1 ms.
#include <benchmark/benchmark.h>

#include "world_bench_scene.h"

namespace {

void BM_UpdateThousandStandingHatmen(benchmark::State& state) {
    WorldScene scene;
    // Spread over the whole floor row; the player stands on a ledge far above, out of reach.
    for (int i = 0; i < 1000; ++i) scene.addStandingHatman(8.f + static_cast<float>(i % 256) * 16.f, 50);
    scene.playing->tileMap.setTile(128, 7, TileFloor);
    scene.player->setPosition({2056.f, 96.f});
    for (int i = 0; i < 10; ++i) scene.playing->update(scene.game);  // settle on the floor

    timeWithoutAllocations(state, [&] { scene.playing->update(scene.game); });
}
BENCHMARK(BM_UpdateThousandStandingHatmen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
