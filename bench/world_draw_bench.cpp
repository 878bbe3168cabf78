// CPU cost of emitting the world layer (tile map and sprites) through the batcher, with
// batching off and the batch cleared every iteration; the GL upload is not measured here.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "world_bench_scene.h"

namespace {

// A level like the game's: a ground band, platforms, a few walls, spikes and a goal.
void paintTypicalLevel(TileGrid& map) {
    for (int y = 54; y < 64; ++y)
        for (int x = 0; x < 256; ++x) map.setTile(x, y, TileFloor);
    for (int x = 0; x < 256; x += 24) {
        for (int i = 0; i < 8; ++i) map.setTile(x + i, 44 - (x / 24) % 4 * 4, TileFloor);
        for (int y = 48; y < 54; ++y) map.setTile(x + 12, y, TileWall);
        map.setTile(x + 16, 53, TileSpike);
    }
    map.setTile(250, 53, TileWin);
}

void addTypicalEnemies(WorldScene& scene) {
    for (int i = 0; i < 20; ++i) scene.addStandingHatman(40.f + static_cast<float>(i) * 200.f, 54);
    scene.player->setPosition({128.f, 848.f});
}

// After one warm-up draw the batch has its full size, so later draws allocate nothing.
void timeDraw(benchmark::State& state, WorldScene& scene) {
    scene.drawWorld();
    timeWithoutAllocations(state, [&] { scene.drawWorld(); });
    state.counters["triangles"] = static_cast<double>(gHandler.batch().triangles().size());
}

void BM_DrawTypicalLevel(benchmark::State& state) {
    // The shipped level when there is one, otherwise a painted one of the same kind.
    WorldScene scene(QV_ASSETS_DIR "/Level.lvl");
    const auto& tiles = scene.playing->tileMap.tiles;
    if (std::count(tiles.begin(), tiles.end(), TileEmpty) >= static_cast<long>(tiles.size()) - 1) {
        paintTypicalLevel(scene.playing->tileMap);
        addTypicalEnemies(scene);
    }
    timeDraw(state, scene);
}
BENCHMARK(BM_DrawTypicalLevel)->Unit(benchmark::kMicrosecond);

void BM_DrawWorstCaseMap(benchmark::State& state) {
    // No two horizontal neighbours match: every one of the 16 384 cells is its own quad.
    WorldScene scene;
    TileGrid& map = scene.playing->tileMap;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 256; ++x) map.setTile(x, y, static_cast<std::uint8_t>((x + y) % 4));
    addTypicalEnemies(scene);
    timeDraw(state, scene);
}
BENCHMARK(BM_DrawWorstCaseMap)->Unit(benchmark::kMicrosecond);

void BM_SteadyStateUpdateAndDraw(benchmark::State& state) {
    WorldScene scene;
    paintTypicalLevel(scene.playing->tileMap);
    addTypicalEnemies(scene);
    // Warm up: the batch reaches its full size once.
    for (int i = 0; i < 10; ++i) {
        scene.playing->update(scene.game);
        scene.drawWorld();
    }
    timeWithoutAllocations(state, [&] {
        scene.playing->update(scene.game);
        scene.drawWorld();
    });
}
BENCHMARK(BM_SteadyStateUpdateAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
