// The level check's costs on the shipped level: one naive player held for ten minutes of
// play (36 000 grid steps; the check plays 365 of them per level) and the whole check.
// Target: a step well under a microsecond, so the whole check of a level takes seconds.
#include <benchmark/benchmark.h>

#include "app/level/LevelFile.h"
#include "support/SFile.h"
#include "world/GridTrial.h"
#include "world/LevelCheck.h"

namespace {

LevelFile shippedLevel() {
    LevelFile level;
    SFile file;
    if (!file.openForReading(QV_ASSETS_DIR "/Level.lvl") || !level.read(file)) std::abort();
    return level;
}

void BM_GridStepsOfANaivePlayer(benchmark::State& state) {
    const LevelFile level = shippedLevel();
    GridTrial trial(level.tiles, LevelColumns, LevelRows, level.player, CharacterHalfSize);
    NaivePolicy policy;  // no input: she stands for the whole ten minutes, never ending early
    std::int64_t steps = 0;
    for (auto _ : state) steps += playPolicy(trial, policy, LevelCheck::TenMinutes).steps;
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GridStepsOfANaivePlayer)->Unit(benchmark::kMillisecond);

void BM_CheckShippedLevel(benchmark::State& state) {
    const LevelFile level = shippedLevel();
    for (auto _ : state) {
        const LevelCheck check =
            checkLevel(level.tiles, LevelColumns, LevelRows, level.player, CharacterHalfSize, true);
        benchmark::DoNotOptimize(check.marginWins);
    }
}
BENCHMARK(BM_CheckShippedLevel)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
