// The shipped first level can be finished by a person in the real game: the route the
// level check finds (on Jane and the tiles alone) is played by the real entity code,
// Hatmen and their stink clouds included, set up and stepped as a replay is, until Jane
// touches the "Win" flag, and it still is when every key change comes up to 3 steps early
// or late, as a person's timing would.
#include <gtest/gtest.h>

#include <filesystem>
#include <glm/common.hpp>
#include <iostream>
#include <memory>

#include "app/level/LevelFile.h"
#include "app/level/ReplayRun.h"
#include "support/SFile.h"
#include "world/EPlayer.h"
#include "world/FixedStep.h"
#include "world/LevelCheck.h"
#include "world/World.h"

namespace {

// The game's world, headless, as a level for scripted keys: a fresh load for each run, set
// up and stepped as check_level --replay and --replay play a run.
class ReplayTrial : public TrialWorld {
public:
    explicit ReplayTrial(const LevelFile& played) : level(played) {}
    void restart() override {
        world = std::make_unique<World>();
        setUpPlay(*world, level);
    }
    TrialEnd step(EPlayer::Controls keys) override {
        PlayInput input;
        input.left = keys.left;
        input.right = keys.right;
        input.jump = keys.jump;
        world->advance(FixedStep, input);
        if (!world->quitRequested) return TrialEnd::Playing;
        return world->player->health > 0 ? TrialEnd::Won : TrialEnd::Dead;
    }
    const EPlayer& jane() const { return *world->player; }

private:
    const LevelFile& level;
    std::unique_ptr<World> world;
};

TEST(LevelRoute, TheCheckedRouteWinsTheRealFirstLevelWithAPersonsTiming) {
    LevelFile level;
    SFile file;
    ASSERT_TRUE(file.openForReading((std::filesystem::path(QV_ASSETS_DIR) / "Level.lvl").string()));
    ASSERT_TRUE(level.read(file));
    ReplayTrial replayed(level);
    const LevelCheck check =
        checkLevel(level.tiles, LevelColumns, LevelRows, level.player, CharacterHalfSize, true);
    ASSERT_TRUE(check.winnable());
    const int maxSteps = check.routeSteps + LevelCheck::RouteSlack;

    const TrialResult exact = playKeys(replayed, check.route, maxSteps);
    ASSERT_EQ(exact.end, TrialEnd::Won)
        << "on exact timing the route ended at (" << replayed.jane().position.x << ", "
        << replayed.jane().position.y << ") after " << exact.steps << " steps";
    // Touching the flag: the level's "Win" cells are within a cell and a half of Jane.
    bool atFlag = false;
    for (std::uint32_t i = 0; i < level.tiles.size(); ++i) {
        if (level.tiles[i] != TileWin) continue;
        const glm::vec2 cell(16.f * (i % LevelColumns) + 8.f, 16.f * (i / LevelColumns) + 8.f);
        const glm::vec2 d = glm::abs(replayed.jane().position - cell);
        atFlag = atFlag || (d.x <= 24.f && d.y <= 24.f);
    }
    EXPECT_TRUE(atFlag) << replayed.jane().position.x << ", " << replayed.jane().position.y;

    const Jitter jitter;  // 200 runs, every change moved by -3..+3 steps
    const int won = winsWithJitter(replayed, check.route, jitter, maxSteps);
    std::cout << "won alive in " << won << " of " << jitter.runs << " runs with every key change moved by -"
              << jitter.maxShift << "..+" << jitter.maxShift << " steps (" << 100 * won / jitter.runs
              << " %)\n";
    EXPECT_GE(won * 100, jitter.runs * 95) << "a route that needs frame-exact timing among the Hatmen";
}

}  // namespace
