// Play going on after its endings (--play-on): a death starts Jane again, a win leads to the
// next level or the title, the pause screen's quit to the title; nothing ends the program.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/level/LevelStore.h"
#include "world/EHatman.h"
#include "world/EProjectile.h"
#include "world/world_fixture.h"

namespace {

using PlayOnTest = WorldTest;

// The end message shown, then its time over: the update after it acts (the pause screen's
// quit acts at once, and play is then left).
void playPastTheEnd(GamePlaying& playing, Game& game) {
    playing.quitRequested = true;
    playing.update(game);
    if (!game.retiredStates.empty()) return;
    playing.endAt = std::chrono::steady_clock::now();
    playing.update(game);
}

// She starts again where she last touched a checkpoint, or at the level's start, with full
// hit points; the Hatmen and clouds are the level's again (the one she stomped back, the
// cloud in flight gone); the flags she raised stay up and the run's time runs on.
TEST_F(PlayOnTest, ADeathStartsJaneAgainAtHerCheckpointWithTheLevelsEntities) {
    paintRow(FloorRow, 0, 60, TileFloor);
    const glm::vec2 hatmanAt(300.f, 784.f);
    spawn<EHatman>(hatmanAt);
    player->setPosition({128.f, 784.f});         // on the floor
    levelInto(*playing, playing->attemptStart);  // the level as loaded: Jane there, one Hatman
    playing->playOn = true;
    const glm::ivec2 first(10, FloorRow - 1), second(20, FloorRow - 1);

    struct Case {
        const char* what;
        std::vector<glm::ivec2> touched;  // in order
        bool spikes;
        glm::vec2 start;
        const char* hint;
    } cases[] = {
        {"no checkpoint touched, out of hit points", {}, false, {128.f, 784.f}, "Back to the start"},
        {"one checkpoint touched, on spikes",
         {first},
         true,
         checkpointStanding(first),
         "Back to the checkpoint"},
        {"the last of two touched",
         {second, first},
         true,
         checkpointStanding(first),
         "Back to the checkpoint"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        playing->resetCheckpoints();
        for (const glm::ivec2 cell : c.touched) playing->touchCheckpoint(cell, {0.f, 0.f});
        // What play changed: Jane moved, hurt and out of hit points; the Hatman gone; a cloud.
        for (Entity* other : nonPlayers()) playing->removeNow(other);
        spawn<EProjectile>({450.f, 780.f});
        player->setPosition({500.f, 784.f});
        player->health = 0;
        player->hurtTimer = 0.5f;
        player->killedBySpikes = c.spikes;
        playing->runSeconds = 12.5;

        playing->quitRequested = true;
        playing->update(*game);
        ASSERT_NE(playing->ending, PlayHud::Ending::None);
        EXPECT_TRUE(playing->hud.retryHint.visible);
        EXPECT_EQ(playing->hud.retryHint.getText(), c.hint);
        playing->endAt = std::chrono::steady_clock::now();
        playing->update(*game);

        EXPECT_FALSE(game->exitStatus.has_value());
        EXPECT_EQ(game->retiredStates.size(), 0u);
        EXPECT_EQ(playing->ending, PlayHud::Ending::None);
        EXPECT_FALSE(playing->endNow || playing->quitRequested);
        EXPECT_FALSE(playing->hud.retryHint.visible);
        EXPECT_EQ(player->position, c.start);
        EXPECT_EQ(player->health, EPlayer::FullHealth);
        EXPECT_FALSE(player->killedBySpikes);
        EXPECT_LE(player->hurtTimer, 0.f);
        const std::vector<Entity*> others = nonPlayers();
        ASSERT_EQ(others.size(), 1u);
        ASSERT_TRUE(others[0]->isA(TypeHatman));
        EXPECT_EQ(static_cast<EHatman*>(others[0])->position, hatmanAt);
        EXPECT_EQ(playing->raisedCheckpoints, c.touched);
        EXPECT_EQ(playing->lastCheckpoint.has_value(), !c.touched.empty());
        EXPECT_GE(playing->runSeconds, 12.5);

        // Play runs on from there.
        const glm::vec2 at = player->position;
        game->keyboard.press(keyRight);
        for (int i = 0; i < 30; ++i) playing->update(*game);
        game->keyboard.release(keyRight);
        EXPECT_GT(player->position.x, at.x);
    }
}

// A win plays the next level of the chooser's order, the last one the title saying every
// level is complete (the first level chosen again); the pause screen's quit shows the title
// with its level chosen; a win of a level the chooser does not hold shows the title alone.
TEST_F(PlayOnTest, AWinPlaysTheNextLevelTheLastOrAQuitShowsTheTitle) {
    playing->saveLevel("Level.lvl");
    playing->saveLevel("Level2.lvl");
    struct Case {
        const char* what;
        const char* played;
        bool quit;
        const char* next;  // the level played next; null: the title
        const char* chosen;
        const char* notice;
    } cases[] = {
        {"a win with a level after it", "Level.lvl", false, "Level2.lvl", "Level2.lvl", ""},
        {"a win of the last level", "Level2.lvl", false, nullptr, "Level.lvl", "Every level is complete!"},
        {"quit from the pause screen", "./Level2.lvl", true, nullptr, "Level2.lvl", ""},
        {"a win of a level from elsewhere", "maps/Level.lvl", false, nullptr, "Zoo.lvl", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        playing.reset();
        game = std::make_unique<Game>();
        game->dt = Step;
        game->playOn = true;
        game->chosenLevel = "Zoo.lvl";
        game->menus.title = []() -> GameState* { return new GameState; };
        playing = std::make_unique<GamePlaying>(c.played);
        ASSERT_TRUE(playing->playOn);
        playing->paused = c.quit;
        playing->camera = {300.f, 200.f};
        playPastTheEnd(*playing, *game);

        EXPECT_FALSE(game->exitStatus.has_value());
        ASSERT_EQ(game->retiredStates, std::vector<GameState*>{playing.get()});
        playing.release();  // the game's now, deleted at its next update
        GameState* next = game->state;
        ASSERT_NE(next, nullptr);
        auto* nextPlay = dynamic_cast<GamePlaying*>(next);
        if (c.next) {
            ASSERT_NE(nextPlay, nullptr);
            EXPECT_EQ(nextPlay->playedLevel, c.next);
            EXPECT_TRUE(nextPlay->playOn);
            EXPECT_EQ(currentPlaying, nextPlay);
        } else {
            EXPECT_EQ(nextPlay, nullptr);
        }
        // The title draws its content unscaled and unmoved, where play drew its world.
        EXPECT_EQ(gHandler.layer(GamePlaying::WorldLayer).scale, c.next ? WorldScale : 1.f);
        if (!c.next) {
            EXPECT_EQ(gHandler.layer(GamePlaying::WorldLayer).view, glm::mat4(1.f));
        }
        EXPECT_EQ(game->chosenLevel, c.chosen);
        EXPECT_EQ(game->titleNotice, c.notice);
        game->setState(nullptr);
        game->retiredStates.push_back(next);
        game->update();
    }
}

// Without play going on, and while a run is recorded, every ending asks the game to end
// (status 1) as it always did.
TEST_F(PlayOnTest, RecordingARunEndsItAsAlways) {
    game->playOn = true;
    playing = std::make_unique<GamePlaying>();
    player = playing->player;
    playing->tape.startRecording(dir.string() + "/run.qvr", 0);
    player->health = 0;
    playPastTheEnd(*playing, *game);
    EXPECT_EQ(game->exitStatus, std::optional<int>(Game::PlayEndedStatus));
}

}  // namespace
