#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/Game.h"
#include "app/GamePlaying.h"
#include "bench_support.h"
#include "render/GHandler.h"
#include "world/EHatman.h"
#include "world/EPlayer.h"

// A playing state built in a private empty directory (optionally holding a copy of a
// level file), with no sprite sheets, so nothing touches GL. Every tile and entity sprite
// is given texture slot 2, which the batcher is told is bound, and batching is off: drawing
// only transforms and collects triangles on the CPU. The player stays out of the entity walk
// because its update queries the real keyboard.
class WorldScene {
public:
    explicit WorldScene(const std::string& levelFile = "") {
        std::string pattern = (std::filesystem::temp_directory_path() / "qv-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        previousDir = std::filesystem::current_path();
        if (!levelFile.empty() && std::filesystem::exists(levelFile))
            std::filesystem::copy_file(levelFile, dir / "Level.lvl");
        std::filesystem::current_path(dir);

        gHandler.resetState();
        gHandler.markTextureSlotBound(2);
        gHandler.setDrawColor(1.f, 1.f, 1.f, 1.f);

        game.dt = 0.016666f;
        playing = std::make_unique<GamePlaying>();
        player = playing->player;
        auto& list = playing->entities;
        list.erase(std::remove(list.begin(), list.end(), static_cast<Entity*>(player)), list.end());

        for (GSprite& tile : playing->tileMap.tileSprites) {
            tile.texSlot = 2;
            tile.height = 16.f;
            tile.uvMax = {1.f, 1.f, 0.f};
        }
        for (Entity* entity : list) dress(static_cast<EObject*>(entity));
        dress(player);
    }

    ~WorldScene() {
        playing->entities.insert(playing->entities.begin(), player);
        playing.reset();
        std::error_code ignored;
        std::filesystem::current_path(previousDir, ignored);
        std::filesystem::remove_all(dir, ignored);
    }

    // A Hatman standing on a floor cell that is painted under it; it never throws.
    EHatman* addStandingHatman(float x, int floorRow) {
        playing->tileMap.setTile(static_cast<int>(x / 16.f), floorRow, TileFloor);
        EHatman* hatman = new EHatman();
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
        object->sprite.texSlot = 2;
        object->sprite.width = 16.f;
        object->sprite.height = 32.f;
        object->sprite.origin = {8.f, 16.f};
        object->sprite.uvMax = {1.f, 1.f, 0.f};
    }

    Game game;
    std::unique_ptr<GamePlaying> playing;
    EPlayer* player = nullptr;

private:
    std::filesystem::path dir;
    std::filesystem::path previousDir;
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
