// Whole frames of the level editor on the shipped level under a real GL context (Xvfb in
// CI), with the grid, the cursor outline, the status line and the route found by V shown:
// Game::update, the colour clear, drawFrame, glFinish and display. Reports the time per
// frame and the heap allocations per frame (target: none; the benchmark fails otherwise), and
// the same frame while it writes the recovery file of unsaved changes.
#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/Game.h"
#include "app/play/GamePlaying.h"
#include "bench_gl.h"
#include "bench_support.h"
#include "play_bench.h"
#include "render/GHandler.h"
#include "support/AtomicFile.h"

namespace {

constexpr int KeyD = sf::Keyboard::D, KeyG = sf::Keyboard::G, KeyV = sf::Keyboard::V;

// The shipped level played and shown in the bench window, the cursor over the level; the
// playing state is the game's current one until the scene goes.
class EditorScene {
public:
    EditorScene() : playing(startPlaying(game)) { gHandler.setMousePosition(300, 400); }
    ~EditorScene() {
        game.setState(nullptr);
        delete playing;
    }
    void frame() { drawWholeFrame(game, window); }

    sf::RenderWindow& window = benchWindow();
    PlayDirectory directory{QV_ASSETS_DIR "/Level.lvl"};
    Game game;
    GamePlaying* playing;  // owned: deleted by the destructor
};

void BM_EditorFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display (Xvfb)");
        return;
    }
    EditorScene scene;
    GamePlaying* playing = scene.playing;
    scene.frame();
    playing->onKey(KeyD);
    playing->onKey(KeyG);
    playing->onKey(KeyV);
    while (playing->editor.routes.checking()) scene.frame();
    for (int warmUp = 0; warmUp < 10; ++warmUp) scene.frame();

    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = allocationCount();
        scene.frame();
        allocations += allocationCount() - before;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["route_points"] = static_cast<double>(playing->editor.routes.verdict.path().size());
    if (allocations != 0) state.SkipWithError("a steady editor frame allocated");
}
BENCHMARK(BM_EditorFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same frame with unsaved changes and a tile changed every frame, the recovery keeper's
// clock moved on by its delay at each look: every other frame starts a write of the recovery
// file (on the writer's thread, flushed to the disk and renamed over the last), which the game
// does at most once in RecoveryKeeper's delay. writes_per_frame says how many frames wrote.
void BM_EditorFrameWritingRecovery(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display (Xvfb)");
        return;
    }
    EditorScene scene;
    GamePlaying* playing = scene.playing;
    double clock = 0.0;
    playing->editor.files.recovery.clock = [&clock] { return clock += RecoveryKeeper::DelaySeconds; };
    std::atomic<std::size_t> writes{0};  // counted on the writer's thread
    playing->editor.files.recovery.files.writer = [&writes](const std::string& path, std::string_view bytes,
                                                            std::string& error) {
        ++writes;
        return replaceFileContents(path, bytes, error);
    };
    scene.frame();
    playing->onKey(KeyD);
    playing->onKey(KeyG);
    playing->onKey(sf::Keyboard::H);  // an edit: the level is unsaved from here on
    for (int warmUp = 0; warmUp < 10; ++warmUp) scene.frame();

    // A different cell each frame, so the level never comes back to what was written.
    std::vector<std::uint8_t>& tiles = playing->tileMap.tiles;
    std::size_t changed = 0;
    std::size_t allocations = 0;
    playing->editor.files.recovery.files.finish();
    writes = 0;
    for (auto _ : state) {
        std::uint8_t& cell = tiles[changed++ % tiles.size()];
        cell = cell == TileWall ? TileEmpty : TileWall;
        const std::size_t before = allocationCount();
        scene.frame();
        allocations += allocationCount() - before;
    }
    playing->editor.files.recovery.files.finish();
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["writes_per_frame"] = static_cast<double>(writes.load()) / frames;
    state.counters["recovery_bytes"] = static_cast<double>(std::filesystem::file_size("Level.lvl.recover"));
}
BENCHMARK(BM_EditorFrameWritingRecovery)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
