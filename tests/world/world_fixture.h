#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "app/Game.h"
#include "app/play/GamePlaying.h"
#include "recorded_looks.h"
#include "render/GHandler.h"
#include "scoped_work_dir.h"
#include "ui/batch_capture.h"
#include "world/EPlayer.h"
#include "world/FixedStep.h"
#include "world/World.h"

// Level building and entity helpers on the world a fixture sets up.
class WorldHelpers {
public:
    virtual ~WorldHelpers() = default;

protected:
    static constexpr float Step = FixedStep;  // the game's update
    static constexpr int FloorRow = 50;       // its top edge is at y = 800

    // Cells x0..x1 (inclusive) of `row` set to `kind`.
    void paintRow(int row, int x0, int x1, std::uint8_t kind) {
        for (int x = x0; x <= x1; ++x) subject().tileMap.setTile(x, row, kind);
    }
    void paintColumn(int column, int y0, int y1, std::uint8_t kind) {
        for (int y = y0; y <= y1; ++y) subject().tileMap.setTile(column, y, kind);
    }

    // A new entity of type T of the world at p, appended to the walk; bodies get the game's
    // 16 x 32 box.
    template <typename T>
    T* spawn(glm::vec2 p) {
        T* entity = new T(&subject());
        if constexpr (std::is_base_of_v<EPhysical, T>) entity->size = CharacterHalfSize;
        entity->setPosition(p);
        subject().spawn(entity);
        return entity;
    }

    bool alive(const Entity* entity) {
        return std::find(subject().entities.begin(), subject().entities.end(), entity) !=
               subject().entities.end();
    }

    // The entities of the walk but the player, in walk order.
    std::vector<Entity*> nonPlayers() {
        std::vector<Entity*> out;
        for (Entity* entity : subject().entities)
            if (entity != player) out.push_back(entity);
        return out;
    }

    // The world the helpers work on, as the fixture holds it now.
    virtual World& subject() = 0;

    EPlayer* player = nullptr;
};

// A bare world in memory: an empty level, the player at (128, 800) with the game's box, no
// files, no screen and no renderer; looks that only record what they are told. The player is
// the world's but stays out of the walk: she is the entities' target here, and player tests
// step her by hand.
class BareWorldTest : public ::testing::Test, protected WorldHelpers {
protected:
    void SetUp() override {
        world.looks = &looks;
        player = new EPlayer(&world);
        player->size = CharacterHalfSize;
        player->setPosition({128.f, 800.f});
        world.player = player;
    }
    void TearDown() override {
        if (!alive(player)) world.entities.insert(world.entities.begin(), player);  // the world deletes her
    }

    // One update of the world: every entity but the player, then the queued removals.
    void advance(float seconds = Step) {
        world.updateEntities(seconds, PlayInput());
        world.flushPendingRemoval();
    }

    World& subject() override { return world; }

    RecordedLooks looks;  // outlives the world's entities
    World world;
};

// A real playing state built in an empty directory, so no sprite sheet, image or level is
// found and nothing touches GL: the level is empty but for tile (4, 4), the player stands
// at (128, 800). The renderer is the CPU-only batch capture, so white untextured sprites
// draw without a context.
class WorldTest : public BatchCapture, protected WorldHelpers {
protected:
    void SetUp() override {
        BatchCapture::SetUp();
        previousDir = std::filesystem::current_path();
        work = std::make_unique<ScopedWorkDir>("qv-world");
        dir = work->dir();
        game = std::make_unique<Game>();
        game->dt = Step;
        playing = std::make_unique<GamePlaying>();
        player = playing->player;
    }

    void TearDown() override {
        playing.reset();
        game.reset();
        gHandler.layer(3) = RenderLayer();
        work.reset();
        BatchCapture::TearDown();
    }

    World& subject() override { return *playing; }

    // A mouse button's event at the renderer's pointer, as the renderer hands it to the playing
    // state's hook (without the pick pass, which needs GL); the renderer's held state follows.
    void mouseButton(bool right, bool down) {
        gHandler.setButtonDown(right, down);
        if (playing) playing->onMouseButton(down, right);
    }

    std::unique_ptr<ScopedWorkDir> work;
    std::filesystem::path dir;
    std::filesystem::path previousDir;
    std::unique_ptr<Game> game;
    std::unique_ptr<GamePlaying> playing;
};
