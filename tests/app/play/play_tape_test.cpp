// Runs recorded and played back by the playing screen: a replay ends there as it ends
// headless, the viewer's keys never change what the world steps on, and a recording keeps
// every update it was handed, toggles included.
#include <algorithm>
#include <filesystem>
#include <string>

#include "app/level/LevelStore.h"
#include "app/level/Replay.h"
#include "app/level/ReplayRun.h"
#include "support/SFile.h"
#include "world/EPlayer.h"
#include "world/RouteSearch.h"
#include "world/world_fixture.h"

namespace {

constexpr int Escape = 36, D = 3;

class PlayTapeTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        std::filesystem::copy_file(std::filesystem::path(QV_ASSETS_DIR) / "Level.lvl", "Level.lvl",
                                   std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(readLevel("Level.lvl", level).ok);
        restart();
    }

    // A fresh playing screen on the shipped level, entered.
    void restart() {
        playing.reset();
        playing = std::make_unique<GamePlaying>();
        player = playing->player;
        playing->enter();
    }

    // Updates until play has ended (the end message or the quit), at most `limit` times.
    void updateToEnd(int limit = 20000) {
        for (int i = 0; i < limit && playing->ending == PlayHud::Ending::None && !playing->endNow; ++i)
            playing->update(*game);
    }

    ReplayEnd::Kind shownEnd() const {
        switch (playing->ending) {
            case PlayHud::Ending::Won:
                return ReplayEnd::Kind::Won;
            case PlayHud::Ending::Died:
            case PlayHud::Ending::Spiked:
                return ReplayEnd::Kind::Died;
            default:
                return ReplayEnd::Kind::Quit;
        }
    }

    // Right and Jump held on the shipped level, with a pause and slow motion on the way: a
    // run that ends play by itself (the first level does not let held keys win).
    Replay route() const {
        Replay replay;
        replay.levelHash = levelHash(level);
        PlayInput input;
        for (int i = 0; i < 30; ++i) replay.append(input);
        input.right = true;
        for (int i = 0; i < 60; ++i) replay.append(input);
        input.jump = true;
        for (int i = 0; i < 3000; ++i) {
            input.pause = i == 200 || i == 260;
            input.slow = i == 400 || i == 700;
            replay.append(input);
        }
        return replay;
    }

    // Plays `replay` headless and then on a fresh playing screen, which must end the same way
    // at the same update with the same hit points, Jane where she is headless. Returns the end.
    ReplayEnd expectEndsAsHeadless(const Replay& replay) {
        World headless;
        setUpPlay(headless, level);
        const ReplayEnd expected = runReplay(headless, replay);
        restart();
        playing->tape.startReplay(replay);
        updateToEnd();
        EXPECT_EQ(shownEnd(), expected.kind);
        EXPECT_EQ(playing->tape.steps(), expected.steps);
        EXPECT_EQ(player->health, expected.health);
        EXPECT_TRUE(player->state() == headless.player->state()) << "Jane differs from the headless run";
        return expected;
    }

    LevelFile level;
};

TEST_F(PlayTapeTest, AReplayEndsOnScreenAsItEndsHeadless) {
    const Replay replay = route();
    EXPECT_NE(expectEndsAsHeadless(replay).kind, ReplayEnd::Kind::Quit);  // play ended on its own
    EXPECT_TRUE(playing->hud.replayMarker.visible);

    // Cut short of the win, it ends as a quit once it runs out.
    Replay cut = replay;
    cut.runs.resize(2);
    cut.steps = 90;
    restart();
    playing->tape.startReplay(cut);
    updateToEnd();
    EXPECT_TRUE(playing->endNow);
    EXPECT_EQ(playing->ending, PlayHud::Ending::None);
    EXPECT_EQ(playing->tape.steps(), 90u);
}

// Every shipped level: runs with a pause, slow motion, hits and stomps end on the playing
// screen exactly as they end headless. The runs follow the route the search finds, paused
// on the way, so that they reach every part of the level; then, for the levels with enemies,
// runs that leave the route and hold keys, chosen headless so that one is hit and one lands
// on a Hatman.
TEST_F(PlayTapeTest, EveryShippedLevelEndsOnScreenAsItEndsHeadless) {
    constexpr std::uint32_t LeaveEvery = 60, HeldSteps = 1200;
    const auto hatmen = [](const World& world) {
        return std::count_if(world.entities.begin(), world.entities.end(),
                             [](const Entity* e) { return e->isA(TypeHatman); });
    };
    bool anyHit = false;
    int levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(QV_ASSETS_DIR)) {
        if (entry.path().extension() != ".lvl") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++levels;
        std::filesystem::copy_file(entry.path(), "Level.lvl",
                                   std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(readLevel("Level.lvl", level).ok);
        RouteSearch search;
        search.start(level.tiles, LevelColumns, LevelRows, level.player, CharacterHalfSize,
                     level.standingClouds());
        ASSERT_EQ(search.runToEnd(), RouteSearch::Status::Found);
        std::vector<PlayInput> routeSteps;
        {
            const Replay route = routeReplay(search.moves, levelHash(level));
            ReplayCursor cursor(route);
            for (PlayInput input; cursor.next(input);) routeSteps.push_back(input);
        }

        // The route with a pause of 20 updates after its first 30: the keys held while paused
        // move nothing, and the update that resumes steps on the route's keys.
        Replay paused;
        paused.levelHash = levelHash(level);
        for (std::uint32_t i = 0; i < routeSteps.size(); ++i) {
            PlayInput input = routeSteps[i];
            if (i == 30) {
                PlayInput held;
                held.right = held.jump = true;
                held.pause = true;
                paused.append(held);
                held.pause = false;
                for (int k = 0; k < 20; ++k) paused.append(held);
                input.pause = true;
            }
            paused.append(input);
        }
        EXPECT_EQ(expectEndsAsHeadless(paused).kind, ReplayEnd::Kind::Won);

        std::vector<Replay> runs;
        World start;
        setUpPlay(start, level);
        const auto enemies = start.entities.size() - 1;
        const auto hatmenAtStart = hatmen(start);
        bool hit = false, stomp = false;
        for (std::uint32_t from = LeaveEvery;
             from < routeSteps.size() && enemies > 0 && !(hit && (stomp || hatmenAtStart == 0));
             from += LeaveEvery)
            for (int keys = 0; keys < 5; ++keys) {
                Replay run;
                run.levelHash = levelHash(level);
                for (std::uint32_t i = 0; i < from; ++i) run.append(routeSteps[i]);
                PlayInput input;  // nothing, Right, Left, Right and Jump, Left and Jump
                input.right = keys == 1 || keys == 3;
                input.left = keys == 2 || keys == 4;
                input.jump = keys >= 3;
                for (std::uint32_t i = 0; i < HeldSteps; ++i) {
                    input.pause = i == 5 || i == 35;
                    input.slow = i == 40 || i == 240;
                    run.append(input);
                }
                World headless;
                setUpPlay(headless, level);
                const ReplayEnd end = runReplay(headless, run);
                const bool hurt = end.health > 0 ? end.health < 3 : !headless.player->killedBySpikes;
                const bool stomped = hatmen(headless) < hatmenAtStart;
                if (!((hurt && !hit) || (stomped && !stomp))) continue;
                hit = hit || hurt;
                stomp = stomp || stomped;
                runs.push_back(run);
            }
        if (hatmenAtStart > 0) {
            EXPECT_TRUE(stomp) << "no run landed on a Hatman";
        }
        anyHit = anyHit || hit;
        for (const Replay& run : runs) expectEndsAsHeadless(run);
    }
    EXPECT_GT(levels, 0) << "no level in " << QV_ASSETS_DIR;
    EXPECT_TRUE(anyHit) << "no run on any level was hit";
}

TEST_F(PlayTapeTest, TheViewersKeysHoldOrSlowTheRunButNeverSteerIt) {
    playing->tape.startReplay(route());
    const auto advance = [&](int updates) {
        for (int i = 0; i < updates; ++i) playing->update(*game);
    };
    advance(10);
    EXPECT_EQ(playing->tape.steps(), 10u);

    playing->onKey(keyPause);  // the viewer's pause holds the run and shows the pause screen
    advance(20);
    EXPECT_EQ(playing->tape.steps(), 10u);
    EXPECT_FALSE(playing->paused);
    EXPECT_TRUE(playing->hud.pausedTitle.visible);
    EXPECT_EQ(playing->pauseOverlay.colour.a, 0.5f);
    playing->onKey(keyPause);
    advance(10);
    EXPECT_EQ(playing->tape.steps(), 20u);
    EXPECT_EQ(playing->pauseOverlay.colour.a, 0.f);

    playing->onKey(keySlow);  // one update of the run in five
    advance(PlayTape::SlowEvery * 4);
    EXPECT_EQ(playing->tape.steps(), 24u);
    EXPECT_FLOAT_EQ(playing->timeScale, 1.f);
    EXPECT_TRUE(playing->hud.slowMarker.visible);
    playing->onKey(keySlow);

    // Other keys of play and the editor's do nothing.
    for (int code : {D, keyJump, keyLeft, keyRight}) playing->onKey(code);
    advance(1);
    EXPECT_FALSE(playing->editMode);
    EXPECT_EQ(playing->tape.steps(), 25u);

    playing->onKey(Escape);  // pauses, then quits
    EXPECT_FALSE(playing->endNow);
    playing->onKey(Escape);
    EXPECT_TRUE(playing->endNow);
}

TEST_F(PlayTapeTest, ARecordingKeepsEveryUpdateAndIsWrittenWhenPlayEnds) {
    playing->tape.startRecording("run.qvr", levelHash(level));
    for (int i = 0; i < 5; ++i) playing->update(*game);
    playing->onKey(keySlow);
    playing->update(*game);
    playing->onKey(D);  // no editing while recording
    playing->update(*game);
    EXPECT_FALSE(playing->editMode);
    playing->onKey(Escape);
    playing->update(*game);
    playing->onKey(Escape);  // quits from the pause screen: the run is written
    playing->update(*game);
    ASSERT_TRUE(playing->endNow);

    Replay read;
    std::string error;
    ASSERT_TRUE(readReplayFor("run.qvr", level, "Level.lvl", read, error)) << error;
    EXPECT_EQ(read.steps, 9u);
    PlayInput input;
    ReplayCursor cursor(read);
    std::string toggles;
    while (cursor.next(input)) toggles += input.slow ? 's' : input.pause ? 'p' : '.';
    EXPECT_EQ(toggles, ".....s.p.");

    // A recording that cannot be written is said, as a failed save is.
    restart();
    playing->tape.startRecording("no/such/dir/run.qvr", levelHash(level));
    playing->update(*game);
    testing::internal::CaptureStderr();
    playing->onKey(Escape);
    playing->onKey(Escape);
    playing->update(*game);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Could not save no/such/dir/run.qvr: "), std::string::npos) << said;
}

}  // namespace
