// What play sounds like, without audio: the world's events of each step as PlaySounds turns
// them into cues, and the playing state's switches.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/play/PlaySounds.h"
#include "app/sound/recording_sound.h"
#include "world/EHatman.h"
#include "world/EProjectile.h"
#include "world/world_fixture.h"

namespace {

using Heard = std::vector<std::string>;

// Drives the bare world step by step and hears its events directly, so a case can check the whole
// list of cues, where an extra cue fails just as a missing one does.
class PlaySoundsTest : public BareWorldTest {
protected:
    // `steps` steps of the world with the player's controls, each step's events heard.
    Heard play(int steps, EPlayer::Controls controls = {}, const std::function<void(int)>& eachStep = {}) {
        // eachStep runs before the player moves, so whatever it spawns takes part in that same
        // step. Clearing the events after hearing them hands each one to hear() once.
        RecordingSound out;
        for (int i = 0; i < steps; ++i) {
            if (eachStep) eachStep(i);
            player->step(Step, controls);
            advance();
            PlaySounds::hear(world.events, player->position, out);
            world.events.clear();
        }
        return out.heard;
    }
    // The player standing on floor at (128, 784), whose box reaches the floor's top at 800.
    void stand() {
        paintRow(FloorRow, 0, 40, TileFloor);
        player->setPosition({128.f, 784.f});
    }
};

TEST_F(PlaySoundsTest, EachEventIsHeardOnceHoweverLongItsCauseLasts) {
    const struct {
        const char* name;
        std::function<Heard()> run;
        Heard expected;
    } cases[] = {
        {"jump held for a second: one take-off",
         [this] {
             stand();
             EPlayer::Controls jump;
             jump.jump = true;
             return play(60, jump);
         },
         {"Jump"}},
        {"a drop of one tile lands unheard",
         [this] {
             // The move must follow stand(), which sets the position itself. Smaller y is higher.
             stand();
             player->setPosition({128.f, 784.f - TileSize});
             return play(60);
         },
         {}},
        {"a drop of five tiles lands heard",
         [this] {
             stand();
             player->setPosition({128.f, 784.f - 5 * TileSize});
             return play(120);
         },
         {"Land"}},
        {"a stream of clouds costs one heart per second of invulnerability",
         [this] {
             // A new cloud meets the player at every step, but 30 steps are only half a second, so
             // the invulnerability after the first hit outlasts the run.
             stand();
             return play(30, {}, [this](int) { spawn<EProjectile>(player->position); });
         },
         {"Hit"}},
        {"the last heart is heard as such",
         [this] {
             // With one heart left, the first cloud gives Death in place of Hit, and the clouds
             // after it add nothing.
             stand();
             player->health = 1;
             return play(30, {}, [this](int) { spawn<EProjectile>(player->position); });
         },
         {"Death"}},
        {"standing on spikes is one death",
         [this] {
             // The spikes replace the floor row that stand() painted, right under the player's
             // feet, and the floor moves one row down.
             stand();
             paintRow(FloorRow, 0, 40, TileSpike);
             paintRow(FloorRow + 1, 0, 40, TileFloor);
             return play(30);
         },
         {"Death"}},
        {"landing on a Hatman is a stomp",
         [this] {
             // The long fireTimer keeps the Hatman from throwing during the 60 steps, which would
             // add a Throw cue.
             stand();
             EHatman* hatman = spawn<EHatman>({128.f, 784.f});
             hatman->fireTimer = 100.f;
             player->setPosition({128.f, 784.f - 2 * TileSize - 4.f});
             return play(60);
         },
         {"Stomp"}},
        {"touching the flag, held, is one flag",
         [this] {
             // play() doesn't stop at quitRequested, so the player goes on touching the flag for
             // all 30 steps.
             stand();
             paintRow(FloorRow - 1, 7, 9, TileWin);
             return play(30);
         },
         {"Flag"}},
        {"running through a checkpoint raises it once",
         [this] {
             stand();
             world.tileMap.setTile(10, FloorRow - 1, TileCheckpoint);
             EPlayer::Controls right;
             right.right = true;
             return play(200, right);
         },
         {"Checkpoint"}},
        {"a throw from the left is heard left, one from far right far right",
         [this] {
             // The timers fix the order of the cues: 0 throws at once, 0.5 s comes about 30 steps
             // later, still within the 40 played.
             stand();
             spawn<EHatman>({128.f - 96.f, 784.f})->fireTimer = 0.f;
             spawn<EHatman>({128.f + 600.f, 784.f})->fireTimer = 0.5f;
             return play(40);
         },
         {"Throw left near", "Throw right far"}},
    };
    // All cases share one fixture, so each rebuilds it by hand: the world is emptied before SetUp,
    // and the framework's own TearDown matches the last SetUp.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        world.deleteEntities();
        std::fill(world.tileMap.tiles.begin(), world.tileMap.tiles.end(), std::uint8_t{TileEmpty});
        world.quitRequested = false;
        world.events.clear();
        world.resetCheckpoints();
        SetUp();
        EXPECT_EQ(c.run(), c.expected);
    }
}

TEST(PlaySoundsSwitches, PauseSlowAndEndAreHeardOnChangeAndSteerTheMusic) {
    struct State {
        bool paused, slowed, ended;
    };
    // Updates read {paused, slowed, ended}. In the pause case the second update gives Pause and
    // "pause music", the repeats give nothing, and the fifth gives Resume and "unpause music".
    const struct {
        const char* name;
        std::vector<State> updates;
        Heard expected;
    } cases[] = {
        {"steady play starts the music once", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {"music Play"}},
        {"pause held, then resumed",
         {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 0, 0}},
         {"music Play", "Pause", "pause music", "Resume", "unpause music"}},
        {"slow motion on and off",
         {{0, 1, 0}, {0, 1, 0}, {0, 0, 0}},
         {"music Play", "SlowOn", "lower music", "SlowOff", "unlower music"}},
        {"the end stops the music, silently",
         {{0, 0, 0}, {0, 0, 1}, {0, 0, 1}},
         {"music Play", "pause music"}},
    };
    // follow() compares with what the object remembers, so each case needs a new PlaySounds to
    // hear the music start again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSound out;
        PlaySounds sounds;
        for (const State& s : c.updates) sounds.follow(s.paused, s.slowed, s.ended, out);
        EXPECT_EQ(out.heard, c.expected);
    }
}

}  // namespace
