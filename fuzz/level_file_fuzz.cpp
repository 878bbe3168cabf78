// Arbitrary bytes as "Level.lvl", loaded into a headless world set up as the playing state
// sets up its own (no screen and no GL: the simulation and the level format only), a save
// that must read back the same, then a few hundred updates of play under scripted keys. The
// player is stepped first in every update, as its place at the head of the walk gives.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "app/level/LevelFile.h"
#include "app/level/LevelStore.h"
#include "scoped_work_dir.h"
#include "support/SFile.h"
#include "world/EObject.h"
#include "world/EPlayer.h"
#include "world/FixedStep.h"
#include "world/PlayInput.h"
#include "world/World.h"

namespace {

constexpr int PlaySteps = 360;  // updates of 1/60 s

std::unique_ptr<ScopedWorkDir> work;  // removed at exit
std::filesystem::path workDir;        // the game's working directory, made once
std::filesystem::path fuzzerDir;      // the fuzzer's own: corpus paths and crash files are relative to it

bool sameBits(glm::vec2 a, glm::vec2 b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

std::int32_t intAt(const std::uint8_t* data, std::size_t offset) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | data[offset + i];
    return static_cast<std::int32_t>(value);
}

// Right for two seconds with a jump every 40 updates, then left, then standing still.
PlayInput scriptedKeys(int step) {
    PlayInput keys;
    keys.right = step < 120;
    keys.left = step >= 120 && step < 240;
    keys.jump = step % 40 < 10;
    return keys;
}

void playLevel(const std::uint8_t* data, std::size_t size) {
    std::ofstream("Level.lvl", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    auto playing = std::make_unique<World>();
    startLevelWorld(*playing);
    EPlayer* player = playing->player;
    // Loaded twice, as the playing state does when the editor reloads it: the second load
    // retires what the first made. Nothing moves at the end of an update without a step, so
    // the player stays where the set-up put her when the file is not a level.
    loadLevelInto(*playing, "Level.lvl");
    playing->endUpdate();
    loadLevelInto(*playing, "Level.lvl");
    playing->endUpdate();

    // The player is first in the walk; the others are the file's records.
    if (playing->entities.empty() || playing->entities[0] != player) std::abort();
    const std::size_t loaded = playing->entities.size() - 1;
    if (size < LevelFile::FixedBytes) {
        // Not a level: the set-up level stays.
        if (loaded != 0 || !sameBits(player->position, {128.f, 800.f})) std::abort();
        if (playing->tileMap.getTile(4, 4) != TileFloor) std::abort();
    } else {
        if (!std::equal(playing->tileMap.tiles.begin(), playing->tileMap.tiles.end(), data)) std::abort();
        const std::int32_t announced = intAt(data, LevelFile::TileBytes + 8);
        const std::size_t present = (size - LevelFile::FixedBytes) / LevelFile::RecordBytes;
        if (loaded > std::min<std::size_t>(announced < 0 ? 0 : announced, present)) std::abort();
    }

    // What is saved reads back bit for bit.
    std::filesystem::remove("Copy.lvl");
    saveLevelOf(*playing, "Copy.lvl");
    LevelFile copy;
    SFile file;
    file.open("Copy.lvl", false);
    if (!copy.read(file) || file.getLength() != LevelFile::FixedBytes + LevelFile::RecordBytes * loaded)
        std::abort();
    file.close();
    if (copy.tiles != playing->tileMap.tiles || !sameBits(copy.player, player->position)) std::abort();
    if (copy.records.size() != loaded) std::abort();
    for (std::size_t i = 0; i < loaded; ++i) {
        const auto* object = static_cast<const EObject*>(playing->entities[i + 1]);
        if (copy.records[i].typeId != object->typeId() ||
            !sameBits(copy.records[i].position, object->position))
            std::abort();
    }

    // Six seconds of play: the fall, runs and jumps, the Hatmen's first stink clouds, hits
    // and removals. A win or a death ends the game at the end of its update, so the run
    // stops there too.
    if (playing->quitRequested) std::abort();
    for (int step = 0; step < PlaySteps && !playing->quitRequested; ++step) {
        playing->advance(FixedStep, scriptedKeys(step));
        if (std::find(playing->entities.begin(), playing->entities.end(), player) == playing->entities.end())
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    work = std::make_unique<ScopedWorkDir>("qv-level-fuzz", ScopedWorkDir::Entry::Stay);
    workDir = work->dir();
    fuzzerDir = std::filesystem::current_path();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::filesystem::current_path(workDir);
    playLevel(data, size);
    std::filesystem::current_path(fuzzerDir);
    return 0;
}
