#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <system_error>
#include <type_traits>

#include "app/Game.h"
#include "app/GamePlaying.h"
#include "render/GHandler.h"
#include "ui/batch_capture.h"
#include "world/EPlayer.h"

// A real playing state built in an empty directory, so no sprite sheet, image or level is
// found and nothing touches GL: the level is empty but for tile (4, 4), the player stands
// at (128, 800). The renderer is the CPU-only batch capture, so white untextured sprites
// draw without a context. The player is kept out of the entity walk (its update reads the
// real keyboard); tests drive it with step().
class WorldTest : public BatchCapture {
protected:
    static constexpr float Step = 1.f / 60.f;
    static constexpr int FloorRow = 50;  // its top edge is at y = 800

    void SetUp() override {
        BatchCapture::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "qv-world-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        previousDir = std::filesystem::current_path();
        std::filesystem::current_path(dir);
        game = std::make_unique<Game>();
        game->dt = Step;
        playing = std::make_unique<GamePlaying>();
        player = playing->player;
        detachPlayer();
    }

    void TearDown() override {
        if (playing && player && !alive(player)) playing->entities.insert(playing->entities.begin(), player);
        playing.reset();
        game.reset();
        gHandler.layer(3) = RenderLayer();
        std::error_code ignored;
        std::filesystem::current_path(previousDir, ignored);
        std::filesystem::remove_all(dir, ignored);
        BatchCapture::TearDown();
    }

    void detachPlayer() {
        auto& list = playing->entities;
        list.erase(std::remove(list.begin(), list.end(), static_cast<Entity*>(player)), list.end());
    }

    // Cells x0..x1 (inclusive) of `row` set to `kind`.
    void paintRow(int row, int x0, int x1, std::uint8_t kind) {
        for (int x = x0; x <= x1; ++x) playing->tileMap.setTile(x, row, kind);
    }
    void paintColumn(int column, int y0, int y1, std::uint8_t kind) {
        for (int y = y0; y <= y1; ++y) playing->tileMap.setTile(column, y, kind);
    }

    // A new entity of type T at p, appended to the walk; bodies get the game's 16 x 32 box.
    template <typename T>
    T* spawn(glm::vec2 p) {
        T* entity = new T();
        if constexpr (std::is_base_of_v<EPhysical, T>) entity->size = {8.f, 16.f};
        entity->setPosition(p);
        playing->entities.push_back(entity);
        return entity;
    }

    bool alive(const Entity* entity) const {
        return std::find(playing->entities.begin(), playing->entities.end(), entity) !=
               playing->entities.end();
    }

    std::filesystem::path dir;
    std::filesystem::path previousDir;
    std::unique_ptr<Game> game;
    std::unique_ptr<GamePlaying> playing;
    EPlayer* player = nullptr;
};
