// Whole frames of the real playing screen under a real GL context (Xvfb in CI): Game::update,
// drawFrame (which clears), glFinish and display, as the main loop runs them but without its
// vertical-sync pacing. The level is the file named by QV_LEVEL, or the shipped one.
// Reports wall and CPU time per frame (CPU of the whole process: the rasteriser's threads
// too), the main thread's CPU time for update and drawFrame, draw calls and quads per frame,
// and the heap allocations of the frames that create or remove no entity (target: none).
//
// The player steps in the walk like every entity, on the input record the playing state
// gathers each update: nobody holds a key under the benchmark, so she stands where the level
// puts her and the camera settles on her. For a steady state whatever the level her health
// is made large enough that clouds never end play (they still hit her, at most once a
// second, and are heard); the Hatmen and their clouds run as in the game. Argument 1: with
// the game's sound loaded and play's music streaming (ALSOFT_DRIVERS=null mixes without a
// sound card); 0: silent. Argument 2: 1 draws the backdrop as in play; 0 leaves it out, so
// the frame behind the tiles is the clear alone, as a flat colour costs: its price shows
// side by side.
#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <SFML/Graphics/RenderWindow.hpp>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>

#include "app/Game.h"
#include "app/play/GamePlaying.h"
#include "app/sound/GameSound.h"
#include "bench_gl.h"
#include "bench_support.h"
#include "play_bench.h"
#include "render/GHandler.h"
#include "world/EPlayer.h"

namespace {

void BM_PlayFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display (Xvfb)");
        return;
    }
    const char* chosen = std::getenv("QV_LEVEL");
    const std::string level = chosen && *chosen ? chosen : QV_ASSETS_DIR "/Level.lvl";
    if (!std::filesystem::is_regular_file(level)) {
        state.SkipWithError("QV_LEVEL names no file");
        return;
    }
    sf::RenderWindow& window = benchWindow();
    PlayDirectory directory(level);

    Game game;
    if (state.range(0) == 1) {
        auto sound = std::make_unique<GameSound>();
        sound->load();
        game.sound = std::move(sound);
    }
    GamePlaying* playing = startPlaying(game);  // deleted below, as the state that is current
    playing->player->health = 1'000'000;
    playing->backdrop.visible = state.range(1) == 1;

    double mainThread = 0.0;
    const auto frame = [&] { mainThread += drawWholeFrame(game, window); };
    for (int warmUp = 0; warmUp < 10; ++warmUp) frame();

    std::size_t steadyFrames = 0, steadyAllocations = 0;
    const long drawCallsBefore = gHandler.drawCallCount;
    mainThread = 0.0;
    for (auto _ : state) {
        const std::size_t entitiesBefore = playing->entities.size();
        const std::size_t allocationsBefore = allocationCount();
        frame();
        if (playing->entities.size() == entitiesBefore) {
            ++steadyFrames;
            steadyAllocations += allocationCount() - allocationsBefore;
        }
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["draw_calls"] = static_cast<double>(gHandler.drawCallCount - drawCallsBefore) / frames;
    state.counters["main_thread_us"] = 1e6 * mainThread / frames;

    state.counters["quads"] = quadsPerFrame(frame);
    state.counters["entities"] = static_cast<double>(playing->entities.size());
    state.counters["steady_allocs"] =
        steadyFrames ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0.0;
    if (steadyAllocations != 0) state.SkipWithError("a frame that created or removed no entity allocated");

    if (playing->quitRequested) state.SkipWithError("play ended: no steady state");
    game.setState(nullptr);
    delete playing;
}
BENCHMARK(BM_PlayFrame)
    ->ArgNames({"sound", "backdrop"})
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
