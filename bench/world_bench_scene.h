#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Game.h"
#include "app/play/GamePlaying.h"
#include "bench_support.h"
#include "render/GHandler.h"
#include "renderer_reset.h"
#include "scoped_work_dir.h"
#include "world/EHatman.h"
#include "world/EPlayer.h"
#include "world/FixedStep.h"

// A playing state built in a private empty directory (optionally holding a copy of a
// level file), with no sprite sheets, so nothing touches GL. Every tile and entity sprite
// is given texture slot 2, which the batcher is told is bound, and batching is off: drawing
// only transforms and collects triangles on the CPU. The player steps with the rest, on an
// empty input record.
class WorldScene {
public:
    explicit WorldScene(const std::string& levelFile = "") {
        if (!levelFile.empty() && std::filesystem::exists(levelFile))
            std::filesystem::copy_file(levelFile, work.dir() / "Level.lvl");
        work.enter();

        resetRenderer();
        gHandler.markTextureSlotBound(2);

        game.dt = FixedStep;
        playing = std::make_unique<GamePlaying>();
        player = playing->player;

        for (GSprite& tile : playing->tileView.tileSprites) {
            tile.texSlot = 2;
            tile.height = 16.f;
            tile.uvMax = {1.f, 1.f, 0.f};
        }
        for (Entity* entity : playing->entities) dress(static_cast<EObject*>(entity));
    }

    ~WorldScene() { playing.reset(); }

    // A Hatman standing on a floor cell that is painted under it; it never throws.
    EHatman* addStandingHatman(float x, int floorRow) {
        playing->tileMap.setTile(static_cast<int>(x / 16.f), floorRow, TileFloor);
        EHatman* hatman = new EHatman(playing.get());
        hatman->setPosition({x, floorRow * 16.f - 16.f});
        hatman->fireTimer = 1e30f;
        dress(hatman);
        playing->entities.push_back(hatman);
        return hatman;
    }

    // The world layer as the frame draws it, without GL.
    void drawWorld() {
        gHandler.batch().clear();
        for (GElement* element : playing->layerLists[GamePlaying::WorldLayer])
            if (element->visible) element->draw(gHandler);
    }

    static void dress(EObject* object) {
        GSprite& sprite = *spriteOf(*object);
        sprite.texSlot = 2;
        sprite.width = 16.f;
        sprite.height = 32.f;
        sprite.origin = {8.f, 16.f};
        sprite.uvMax = {1.f, 1.f, 0.f};
    }

    // First member: the directory outlives the playing state, and is left and removed last.
    ScopedWorkDir work{"qv-bench", ScopedWorkDir::Entry::Stay};
    Game game;
    std::unique_ptr<GamePlaying> playing;
    EPlayer* player = nullptr;
};

// Times `body` and reports its heap allocations per iteration; any allocation at all fails
// the benchmark, since these loops are meant to run without touching the heap.
template <typename Body>
void timeWithoutAllocations(benchmark::State& state, Body body) {
    const std::size_t before = allocationCount();
    for (auto _ : state) body();
    const std::size_t allocations = allocationCount() - before;
    state.counters["allocs/iter"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    if (allocations != 0) state.SkipWithError("the steady state allocated");
}
