// Whole frames of the level editor on the shipped level under a real GL context (Xvfb in
// CI), with the grid, the cursor outline, the status line and the route found by V shown:
// Game::update, the colour clear, drawFrame, glFinish and display. Reports the time per
// frame and the heap allocations per frame (target: none; the benchmark fails otherwise).
#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <cstdlib>
#include <iostream>

#include "app/Game.h"
#include "app/play/GamePlaying.h"
#include "bench_gl.h"
#include "bench_support.h"
#include "play_bench.h"
#include "render/GHandler.h"

namespace {

constexpr int KeyD = sf::Keyboard::D, KeyG = sf::Keyboard::G, KeyV = sf::Keyboard::V;

void BM_EditorFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display (Xvfb)");
        return;
    }
    sf::RenderWindow& window = benchWindow();
    PlayDirectory directory(QV_ASSETS_DIR "/Level.lvl");

    Game game;
    GamePlaying* playing = startPlaying(game);  // deleted below, as the state that is current
    gHandler.setMousePosition(300, 400);

    const auto frame = [&] { drawWholeFrame(game, window); };
    frame();
    playing->onKey(KeyD);
    playing->onKey(KeyG);
    playing->onKey(KeyV);
    while (playing->editor.search.running()) frame();
    for (int warmUp = 0; warmUp < 10; ++warmUp) frame();

    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = allocationCount();
        frame();
        allocations += allocationCount() - before;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["route_points"] = static_cast<double>(playing->editor.search.path().size());
    if (allocations != 0) state.SkipWithError("a steady editor frame allocated");

    game.setState(nullptr);
    delete playing;
}
BENCHMARK(BM_EditorFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
