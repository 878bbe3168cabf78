// Laying out and emitting a menu label: the per-glyph CPU cost of every text on screen.
// Target: at least 5 million glyphs per second.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_support.h"
#include "render/GHandler.h"
#include "ui/GText.h"

namespace {

void BM_LayoutLabel(benchmark::State& state) {
    GText text(0);
    text.loadGlyphs(std::string(QV_ASSETS_DIR) + "/Font.txt");
    text.textScale = 2.f;
    text.setText("Press key for Jump, then Pause and Slow!!");  // 40 characters
    const auto glyphs = static_cast<double>(text.characterCount());
    // The CPU path alone: nothing is flushed and the font slot counts as bound.
    gHandler.setBatching(false);
    gHandler.markTextureSlotBound(text.fontSlot);
    text.layoutText(gHandler, true);  // reaches the batch's steady capacity
    gHandler.batch().clear();
    const std::size_t allocationsBefore = allocationCount();
    for (auto _ : state) {
        text.layoutText(gHandler, true);
        benchmark::DoNotOptimize(gHandler.batch().triangles().data());
        gHandler.batch().clear();
    }
    state.counters["glyphs"] =
        benchmark::Counter(glyphs * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["allocs_per_label"] = benchmark::Counter(
        static_cast<double>(allocationCount() - allocationsBefore), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LayoutLabel);

}  // namespace

BENCHMARK_MAIN();
