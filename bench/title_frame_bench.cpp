// One frame of the title screen under a real GL context (Xvfb in CI): the CPU time of
// drawFrame with its three menu buttons, and the heap allocations of a steady-state frame
// (target: none).
#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <SFML/Graphics/RenderWindow.hpp>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/Game.h"
#include "app/menus/GameTitle.h"
#include "bench_support.h"
#include "render/GHandler.h"
#include "render/GLDiagnostics.h"
#include "render/RendererBringUp.h"
#include "ui/GText.h"

namespace {

void BM_TitleFrame(benchmark::State& state) {
    const DisplayCheck display;  // held until the window has its own connection
    if (display.status() != 0) {
        state.SkipWithError("needs a display (Xvfb)");
        return;
    }
    // Shaders, font and metrics are read from the assets, as the game reads them.
    std::filesystem::current_path(QV_ASSETS_DIR);
    sf::ContextSettings settings(24, 8, 4, 3, 3);
    auto window = std::make_unique<sf::RenderWindow>(sf::VideoMode(800, 640, 32), "Quelvarde bench",
                                                     sf::Style::Titlebar | sf::Style::Close, settings);
    if (bringUpRenderer(*window) != 0) {
        state.SkipWithError("renderer bring-up failed");
        return;
    }
    GText fontMetrics(0);
    Game game;
    auto* title = new GameTitle;
    game.setState(title);
    fontMetrics.loadGlyphs("Font.txt");
    setGLErrorChecks(false);

    for (int warmUp = 0; warmUp < 10; ++warmUp) gHandler.drawFrame();
    glFinish();
    const std::size_t allocationsBefore = allocationCount();
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        gHandler.drawFrame();
    }
    const std::size_t allocations = allocationCount() - allocationsBefore;
    glFinish();
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    if (allocations != 0) state.SkipWithError("a steady-state frame allocated");

    game.state = nullptr;
    delete title;
    gHandler.window = nullptr;
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
