// Regions at their largest: the whole level with the most entities a clipboard text may
// carry, as text and back, and as the paste edit over a full level. Target: each under 5 ms,
// well inside the frame of the key or click that asks for it.
#include <benchmark/benchmark.h>

#include "app/editor/RegionEdits.h"
#include "app/level/LevelRegion.h"
#include "world/Entity.h"
#include "world/World.h"

namespace {

LevelRegion wholeLevel() {
    LevelRegion region;
    region.columns = LevelColumns;
    region.rows = LevelRows;
    region.tiles.resize(LevelCells);
    for (std::uint32_t i = 0; i < LevelCells; ++i)
        region.tiles[i] = i % 5 == 4 ? std::uint8_t{TileEmpty} : static_cast<std::uint8_t>(i % 4);
    for (std::size_t i = 0; i < LevelRegion::MaxEntities; ++i)
        region.entities.push_back(
            {i % 2 ? TypeHatman : TypeProjectile,
             {static_cast<float>(i % 4000) + 0.5f, static_cast<float>(i % 1000) + 0.25f}});
    return region;
}

void BM_RegionTextRoundTrip(benchmark::State& state) {
    const LevelRegion region = wholeLevel();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = region.toText();
        LevelRegion read;
        std::string error;
        if (!LevelRegion::fromText(text, read, error)) state.SkipWithError(error.c_str());
        bytes = text.size();
        benchmark::DoNotOptimize(read);
    }
    state.counters["text bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RegionTextRoundTrip)->Unit(benchmark::kMillisecond);

void BM_PasteWholeLevel(benchmark::State& state) {
    const LevelRegion region = wholeLevel();
    World world;
    std::size_t changes = 0;
    for (auto _ : state) {
        const RegionPlacement placed =
            placeRegion(world, region, {0, 0}, [&world] { return world.newEntityId(); }, {{0, 0}, {256, 64}});
        changes = placed.step.tiles.size() + placed.step.entities.size();
        benchmark::DoNotOptimize(placed);
    }
    state.counters["changes"] = static_cast<double>(changes);
}
BENCHMARK(BM_PasteWholeLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
