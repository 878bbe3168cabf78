// Whole frames of the level editor zoomed all the way out, the whole level in view, under a
// real GL context (Xvfb in CI): Game::update, drawFrame (which clears), glFinish and
// display. Argument 0: the shipped level; 1: checker-full, every one of the 16 384 cells
// filled and no two horizontal neighbours alike, so the tile map merges nothing and draws
// a quad per cell. Reports quads per frame (counted by the driver) and the heap allocations
// of the steady frames (target: none; the benchmark fails otherwise).
#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <cstdlib>

#include "app/Game.h"
#include "app/play/GamePlaying.h"
#include "bench_gl.h"
#include "bench_support.h"
#include "play_bench.h"
#include "render/GHandler.h"

namespace {

void BM_EditorWholeLevelFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display (Xvfb)");
        return;
    }
    sf::RenderWindow& window = benchWindow();
    PlayDirectory directory(QV_ASSETS_DIR "/Level.lvl");

    Game game;
    GamePlaying* playing = startPlaying(game);  // deleted below, as the state that is current
    gHandler.setMousePosition(400, 320);

    const auto frame = [&] { drawWholeFrame(game, window); };
    frame();
    playing->onKey(sf::Keyboard::D);
    // Painted in the editor, where Jane stands still: in play the spikes would end it.
    if (state.range(0) == 1)
        for (std::uint32_t y = 0; y < LevelRows; ++y)
            for (std::uint32_t x = 0; x < LevelColumns; ++x)
                playing->tileMap.setTile(x, y, static_cast<std::uint8_t>((x + y) % TileKindCount));
    playing->onKey(sf::Keyboard::G);  // asked for, and faded out at this size
    for (int notch = 0; notch < 10; ++notch) gHandler.onMouseWheel(400, 320, -1);
    if (!playing->editor.camera.zoom.wholeLevel(LevelEditor::windowSize())) {
        state.SkipWithError("the wheel did not reach the whole-level view");
        return;
    }
    // Long enough for the zoom's message to go: its text is laid out once, not per frame.
    for (int warmUp = 0; warmUp < 150; ++warmUp) frame();

    std::size_t allocations = 0;
    const long drawCallsBefore = gHandler.drawCallCount;
    for (auto _ : state) {
        const std::size_t before = allocationCount();
        frame();
        allocations += allocationCount() - before;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["draw_calls"] = static_cast<double>(gHandler.drawCallCount - drawCallsBefore) / frames;

    state.counters["quads"] = quadsPerFrame(frame);
    if (allocations != 0) state.SkipWithError("a steady whole-level frame allocated");

    game.setState(nullptr);
    delete playing;
}
BENCHMARK(BM_EditorWholeLevelFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
