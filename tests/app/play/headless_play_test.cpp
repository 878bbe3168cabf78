// A world stepped headless (no looks, no screen) against the playing state stepping the same
// level on the same input records with its sprites drawn: replays are checked headless and
// must end where the game ends.
#include <cstring>
#include <vector>

#include "app/Game.h"
#include "app/level/LevelStore.h"
#include "app/play/GamePlaying.h"
#include "gl_fixture.h"
#include "world/EHatman.h"
#include "world/EPlayer.h"
#include "world/FixedStep.h"

namespace {

using HeadlessPlay = GLFixture;

// Right with a jump every second, a stretch of left, a stop: runs into the first Hatmen,
// their clouds and the spikes between them.
PlayInput scripted(int step) {
    PlayInput input;
    input.right = step % 600 < 420;
    input.left = step % 600 >= 480 && step % 600 < 540;
    input.jump = step % 60 < 12;
    return input;
}

template <typename T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Everything an update reads or writes of the world, bit for bit.
void expectSameWorld(const World& shown, const World& headless) {
    EXPECT_TRUE(sameBits(shown.camera, headless.camera));
    EXPECT_EQ(shown.quitRequested, headless.quitRequested);
    EXPECT_EQ(shown.tileMap.tiles, headless.tileMap.tiles);
    ASSERT_EQ(shown.entities.size(), headless.entities.size());
    for (std::size_t i = 0; i < shown.entities.size(); ++i) {
        SCOPED_TRACE(i);
        const auto* a = static_cast<const EObject*>(shown.entities[i]);
        const auto* b = static_cast<const EObject*>(headless.entities[i]);
        ASSERT_EQ(a->typeId(), b->typeId());
        EXPECT_TRUE(sameBits(a->position, b->position));
        EXPECT_EQ(b->look, nullptr);
        if (const auto* body = dynamic_cast<const EPhysical*>(a)) {
            EXPECT_TRUE(sameBits(body->velocity, static_cast<const EPhysical*>(b)->velocity));
        }
        if (const auto* hatman = dynamic_cast<const EHatman*>(a)) {
            EXPECT_TRUE(sameBits(hatman->fireTimer, static_cast<const EHatman*>(b)->fireTimer));
        }
    }
    ASSERT_TRUE(shown.player && headless.player);
    EXPECT_TRUE(shown.player->state() == headless.player->state()) << "Jane differs";
}

TEST_F(HeadlessPlay, ShippedLevelStepsTheSameWithoutAScreen) {
    Game game;
    game.dt = FixedStep;
    GamePlaying playing;  // the shipped sheets, drawn, and "Level.lvl"
    ASSERT_NE(spriteOf(*playing.player), nullptr);

    World headless;
    startLevelWorld(headless);
    ASSERT_TRUE(loadLevelInto(headless, "Level.lvl").ok);
    headless.restCameraOnPlayer();
    headless.endUpdate();  // the load's retirements, as the playing state's first update has them
    const std::size_t loaded = headless.entities.size();

    constexpr int Steps = 1800;  // thirty seconds of play
    int shownSteps = 0, headlessSteps = 0;
    std::size_t mostEntities = 0;
    for (int step = 0; step < Steps && !playing.quitRequested; ++step, ++shownSteps) {
        GamePlaying::Input input;
        input.play = scripted(step);
        playing.step(FixedStep, input);
        if (step % 20 == 0) renderFrame();  // drawing reads the looks; it must change nothing
        mostEntities = std::max(mostEntities, playing.entities.size());
    }
    for (int step = 0; step < Steps && !headless.quitRequested; ++step, ++headlessSteps)
        headless.advance(FixedStep, scripted(step));

    EXPECT_EQ(shownSteps, headlessSteps);
    // The run met what changes the entity list: clouds thrown.
    EXPECT_GT(mostEntities, loaded);
    EXPECT_GT(shownSteps, 600);
    expectSameWorld(playing, headless);
}

}  // namespace
