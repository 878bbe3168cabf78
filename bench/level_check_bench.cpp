// The level check's costs on the shipped level: ten minutes of play on the grid (36 000
// steps), the 365 naive players (each stops early once it repeats itself) and the whole
// check. Target: a step well under a microsecond, so the whole check of a level takes
// seconds.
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

void BM_TenMinutesOfGridSteps(benchmark::State& state) {
    const LevelFile level = shippedLevel();
    GridTrial trial(level.tiles, LevelColumns, LevelRows, level.player, CharacterHalfSize);
    for (auto _ : state) {
        trial.restart();
        // Standing: the cheapest place to be, and nothing ends play early.
        for (int step = 0; step < LevelCheck::TenMinutes; ++step) benchmark::DoNotOptimize(trial.step({}));
    }
    state.counters["steps/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * LevelCheck::TenMinutes, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TenMinutesOfGridSteps)->Unit(benchmark::kMillisecond);

void BM_NaivePlayersOnShippedLevel(benchmark::State& state) {
    const LevelFile level = shippedLevel();
    GridTrial trial(level.tiles, LevelColumns, LevelRows, level.player, CharacterHalfSize);
    const std::vector<NaivePolicy> policies = naivePolicies();
    std::int64_t steps = 0;
    for (auto _ : state)
        for (const NaivePolicy& policy : policies)
            steps += playPolicy(trial, policy, LevelCheck::TenMinutes).steps;
    state.counters["steps played"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_NaivePlayersOnShippedLevel)->Unit(benchmark::kMillisecond);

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
