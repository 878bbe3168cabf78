// The shipped first level can be finished by a person in the real game: the route the
// level check finds (on Jane and the tiles alone) is played by the real entity code,
// Hatmen and their stink clouds included, until Jane touches the "Win" flag, and it still
// is when every key change comes up to 3 steps early or late, as a person's timing would.
#include <filesystem>
#include <iostream>

#include "app/level/LevelFile.h"
#include "support/SFile.h"
#include "world/LevelCheck.h"
#include "world/world_fixture.h"

namespace {

// The whole playing state as a level for scripted keys: a fresh load for each run. The
// game would show its end message and exit when play ends; here the run stops.
class PlayingTrial : public TrialWorld {
public:
    PlayingTrial(Game& owner, std::unique_ptr<GamePlaying>& state, EPlayer*& jane)
        : game(owner), playing(state), player(jane) {}
    void restart() override {
        playing.reset();
        playing = std::make_unique<GamePlaying>();
        player = playing->player;
        playing->step(game.dt, {});
    }
    TrialEnd step(EPlayer::Controls keys) override {
        GamePlaying::Input input;
        input.play.left = keys.left;
        input.play.right = keys.right;
        input.play.jump = keys.jump;
        playing->step(game.dt, input);
        if (!playing->quitRequested) return TrialEnd::Playing;
        return player->health > 0 ? TrialEnd::Won : TrialEnd::Dead;
    }

private:
    Game& game;
    std::unique_ptr<GamePlaying>& playing;  // the fixture's
    EPlayer*& player;
};

class LevelRoute : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        std::filesystem::copy_file(std::filesystem::path(QV_ASSETS_DIR) / "Level.lvl", "Level.lvl",
                                   std::filesystem::copy_options::overwrite_existing);
        trial = std::make_unique<PlayingTrial>(*game, playing, player);
    }
    std::unique_ptr<PlayingTrial> trial;
};

TEST_F(LevelRoute, TheCheckedRouteWinsTheRealFirstLevelWithAPersonsTiming) {
    LevelFile level;
    SFile file;
    ASSERT_TRUE(file.openForReading("Level.lvl"));
    ASSERT_TRUE(level.read(file));
    const LevelCheck check =
        checkLevel(level.tiles, LevelColumns, LevelRows, level.player, CharacterHalfSize, true);
    ASSERT_TRUE(check.winnable());
    const int maxSteps = check.routeSteps + LevelCheck::RouteSlack;

    const TrialResult exact = playKeys(*trial, check.route, maxSteps);
    ASSERT_EQ(exact.end, TrialEnd::Won)
        << "on exact timing the route ended at (" << player->position.x << ", " << player->position.y
        << ") after " << exact.steps << " steps";
    // Touching the flag: the level's "Win" cells are within a cell and a half of Jane.
    bool atFlag = false;
    for (std::uint32_t i = 0; i < level.tiles.size(); ++i) {
        if (level.tiles[i] != TileWin) continue;
        const glm::vec2 cell(16.f * (i % LevelColumns) + 8.f, 16.f * (i / LevelColumns) + 8.f);
        const glm::vec2 d = glm::abs(player->position - cell);
        atFlag = atFlag || (d.x <= 24.f && d.y <= 24.f);
    }
    EXPECT_TRUE(atFlag) << player->position.x << ", " << player->position.y;

    const Jitter jitter;  // 200 runs, every change moved by -3..+3 steps
    const int won = winsWithJitter(*trial, check.route, jitter, maxSteps);
    std::cout << "won alive in " << won << " of " << jitter.runs << " runs with every key change moved by -"
              << jitter.maxShift << "..+" << jitter.maxShift << " steps (" << 100 * won / jitter.runs
              << " %)\n";
    EXPECT_GE(won * 100, jitter.runs * 95) << "a route that needs frame-exact timing among the Hatmen";
}

}  // namespace
