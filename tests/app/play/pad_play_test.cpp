// Play by pad through the seam: pads filled by hand, their events through the main loop's
// handler, the real playing state stepping on what they hold.
#include <gtest/gtest.h>

#include <memory>

#include "app/GameEvents.h"
#include "app/play/PadInput.h"
#include "ui/fake_pad.h"
#include "world/world_fixture.h"

namespace {

// The flags stand in the order of the brace lists below, so {false, true, false, false, false}
// reads as right alone; reordering them would silently change every case's meaning.
struct Held {
    bool left, right, up, down, jump;
};

// Field by field with EXPECT, so a failing case reports each direction that is wrong, not just the
// first.
void expectHeld(const PlayInput& in, const Held& want) {
    EXPECT_EQ(in.left, want.left);
    EXPECT_EQ(in.right, want.right);
    EXPECT_EQ(in.up, want.up);
    EXPECT_EQ(in.down, want.down);
    EXPECT_EQ(in.jump, want.jump);
}

TEST(PadInput, StickAndDpadAroundTheDeadZone) {
    struct Case {
        sf::Joystick::Axis axis;
        float position;
        Held want;
    };
    // Rest includes the edge: 25 and -25 hold nothing, while 25.5 already holds right. Past the
    // edge a direction is simply held, so 25.5 and 100 give the same result. Negative means left
    // on the X axes and up on the Y axes, for stick and d-pad alike.
    const Case cases[] = {
        {sf::Joystick::X, 0.f, {false, false, false, false, false}},
        {sf::Joystick::X, 24.f, {false, false, false, false, false}},
        {sf::Joystick::X, 25.f, {false, false, false, false, false}},  // the edge is still rest
        {sf::Joystick::X, -25.f, {false, false, false, false, false}},
        {sf::Joystick::X, 25.5f, {false, true, false, false, false}},
        {sf::Joystick::X, -26.f, {true, false, false, false, false}},
        {sf::Joystick::X, 100.f, {false, true, false, false, false}},
        {sf::Joystick::Y, -40.f, {false, false, true, false, false}},
        {sf::Joystick::Y, 40.f, {false, false, false, true, false}},
        {sf::Joystick::Y, 20.f, {false, false, false, false, false}},
        {sf::Joystick::PovX, -100.f, {true, false, false, false, false}},
        {sf::Joystick::PovX, 100.f, {false, true, false, false, false}},
        {sf::Joystick::PovY, -100.f, {false, false, true, false, false}},
        {sf::Joystick::PovY, 100.f, {false, false, false, true, false}},
        // The right stick and the triggers neither run nor climb.
        {sf::Joystick::U, 100.f, {false, false, false, false, false}},
        {sf::Joystick::Z, -100.f, {false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "axis " << c.axis << " at " << c.position);
        // Fresh pads for each case, so only the axis under test is away from rest.
        FakePads pads;
        pads.pads[0].connected = true;
        pads.pads[0].axes[c.axis] = c.position;
        expectHeld(heldPadInput(&pads, PadBindings()), c.want);
    }
}

TEST(PadInput, OnlyTheFirstConnectedPadPlaysAndBoundButtonsHold) {
    FakePads pads;
    // No source of pads at all is accepted and reads as nothing held.
    expectHeld(heldPadInput(nullptr, PadBindings()), {false, false, false, false, false});
    pads.pads[0].axes[sf::Joystick::X] = -100.f;  // not connected: reads as resting
    pads.pads[0].buttons[0] = true;
    expectHeld(heldPadInput(&pads, PadBindings()), {false, false, false, false, false});

    // Pad 3 is now the lowest connected one, so it alone plays: its button 0 jumps, while the
    // stick of pad 5, pushed fully right, adds nothing.
    pads.pads[3].connected = pads.pads[5].connected = true;
    pads.pads[5].axes[sf::Joystick::X] = 100.f;
    pads.pads[3].buttons[0] = true;
    expectHeld(heldPadInput(&pads, PadBindings()), {false, false, false, false, true});

    // Button 0 of pad 3 is still down from above. Bound to left now, it runs and no longer jumps;
    // the jump comes back only once button 2 is held as well.
    PadBindings rebound;
    rebound.jump = 2;
    rebound.left = 0;  // a button may run too, beside the stick
    expectHeld(heldPadInput(&pads, rebound), {true, false, false, false, false});
    pads.pads[3].buttons[2] = true;
    expectHeld(heldPadInput(&pads, rebound), {true, false, false, false, true});
}

TEST(PadInput, KeyboardAndPadTogetherHoldEveryDirectionEitherHolds) {
    PlayInput keys;
    keys.right = keys.up = true;
    PlayInput pad;
    pad.left = pad.jump = true;
    // A field is held if either source holds it: left and jump come from the pad, right and up
    // from the keys. Opposite directions are both kept, not cancelled; what they do together is
    // left to the player's code.
    expectHeld(mergedPlayInput(keys, pad), {true, true, true, false, true});
    expectHeld(mergedPlayInput(keys, PlayInput()), {false, true, true, false, false});
}

// The playing state fed the way the main loop feeds it.
class PadPlayTest : public WorldTest {
protected:
    // The base set-up comes first, because game, playing and player are used right after it.
    void SetUp() override {
        WorldTest::SetUp();
        auto owned = std::make_unique<FakePads>();
        pads = owned.get();
        game->pads = std::move(owned);
        pads->pads[0].connected = true;
        pads->pads[0].name = "Test Pad";
        events = std::make_unique<GameEvents>(*game);
        game->setState(playing.get());
        paintRow(FloorRow, 0, 255, TileFloor);
        player->setPosition({128.f, 784.f});  // standing on it
    }
    // The fixture owns the playing state and the game only points at it, so the pointer is cleared
    // before the base takes things down.
    void TearDown() override {
        game->state = nullptr;
        WorldTest::TearDown();
    }
    void run(int updates = 1) {
        for (int i = 0; i < updates; ++i) playing->update(*game);
    }

    // Owned by the game since SetUp; kept here so that tests can move sticks and press buttons.
    FakePads* pads = nullptr;
    std::unique_ptr<GameEvents> events;
};

TEST_F(PadPlayTest, StickAndKeysTogetherRunAsBothArrowsDo) {
    // Both directions held, from either source, is one rule: the player's own for two keys.
    const float start = player->position.x;
    pads->pads[0].axes[sf::Joystick::X] = -80.f;
    run(20);
    const float ranTo = player->position.x;
    EXPECT_LT(ranTo, start);

    // Right on the keyboard with the stick left steps exactly as both arrow keys do.
    PlayInput right;
    right.right = true;
    PlayInput both = right;
    both.left = true;
    // Both steps must start from the same place, velocity and facing, so these are saved before
    // the first and put back before the second.
    const glm::vec2 at = player->position, velocity = player->velocity;
    const bool flipped = spriteOf(*player)->flipped;
    // Stepped directly with a given input, so neither keyboard nor pad is read for it.
    playing->step(Step, {both, {}});
    const glm::vec2 byKeysAt = player->position, byKeysVelocity = player->velocity;
    const bool byKeysFlipped = spriteOf(*player)->flipped;
    player->setPosition(at);
    player->velocity = velocity;
    spriteOf(*player)->flipped = flipped;
    // The stick is still at -80, so the pad gives left and the merge holds both directions, as the
    // step before did.
    playing->step(Step, {mergedPlayInput(right, heldPadInput(pads, game->padBindings)), {}});
    EXPECT_EQ(player->position, byKeysAt);
    EXPECT_EQ(player->velocity, byKeysVelocity);
    EXPECT_EQ(spriteOf(*player)->flipped, byKeysFlipped);
}

TEST_F(PadPlayTest, ButtonZeroJumps) {
    run(30);  // settle on the floor
    const float floorY = player->position.y;
    pads->pads[0].buttons[0] = true;
    run(10);
    // Y grows downwards, so a smaller y means she is above the floor.
    EXPECT_LT(player->position.y, floorY);
}

TEST_F(PadPlayTest, ButtonsToggleLikeTheirKeys) {
    struct Case {
        unsigned button;
        int presses;
        bool paused, slowed;
    };
    const Case cases[] = {
        {7, 1, true, false},   // Start pauses
        {7, 2, false, false},  // twice in one frame acts twice
        {1, 1, false, true},   // slow motion
        {3, 1, false, false},  // bound to nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "button " << c.button << " x" << c.presses);
        // The cases share one playing state, so each starts unpaused and at full speed.
        playing->paused = false;
        playing->timeScale = 1.f;
        // All presses arrive before a single update: two of button 7 must toggle the pause on and
        // off again rather than merge into one. The release that follows must toggle nothing.
        for (int i = 0; i < c.presses; ++i) events->handle(padButtonEvent(0, c.button));
        events->handle(padButtonEvent(0, c.button, false));
        run();
        EXPECT_EQ(playing->paused, c.paused);
        EXPECT_EQ(playing->timeScale != 1.f, c.slowed);
    }
    // A second pad's buttons do not play while the first is connected.
    pads->pads[1].connected = true;
    events->handle(padButtonEvent(1, 7));
    run();
    EXPECT_FALSE(playing->paused);
}

TEST_F(PadPlayTest, UnpluggingMidPlayPausesAndSaysSoUntilResumed) {
    run();
    // Both are set by hand: the flag is what reading the pad sees, the event is what the main
    // loop's handler is told.
    pads->pads[0].connected = false;
    events->handle(padConnectionEvent(0, false));
    run();
    EXPECT_TRUE(playing->paused);
    EXPECT_TRUE(playing->hud.padDisconnected.visible);
    EXPECT_TRUE(playing->hud.pausedTitle.visible);
    const glm::vec2 at = player->position;
    run(10);
    EXPECT_EQ(player->position, at);

    // Unplugged while paused: still paused (not toggled back).
    events->handle(padConnectionEvent(0, false));
    run();
    EXPECT_TRUE(playing->paused);

    // The pad is still unplugged here, so it is resuming, not plugging in again, that takes the
    // notice away.
    gHandler.handleKeyPressed(keyPause, true);  // resumes from the keyboard
    run();
    EXPECT_FALSE(playing->paused);
    EXPECT_FALSE(playing->hud.padDisconnected.visible);
}

TEST_F(PadPlayTest, PluggingInWhilePausedSaysSoBrieflyAndKeepsThePause) {
    playing->paused = true;
    events->handle(padConnectionEvent(2, true));
    run();
    EXPECT_TRUE(playing->paused);
    EXPECT_TRUE(playing->hud.padConnected.visible);
    // The cast drops the fraction, so one more update carries the run past the notice's time: a
    // quotient of 120.5 would give 121 updates. The game stays paused throughout, so the notice
    // must run out during a pause too.
    run(static_cast<int>(GamePlaying::PadNoticeTime / Step) + 1);
    EXPECT_FALSE(playing->hud.padConnected.visible);
    EXPECT_TRUE(playing->paused);
}

TEST_F(PadPlayTest, WithoutAPadNothingChanges) {
    pads->pads[0].connected = false;
    const glm::vec2 at = player->position;
    pads->pads[0].axes[sf::Joystick::X] = 100.f;
    // Neither the stick left over on an unconnected pad nor a button event from it may act. No
    // connection event is sent, so no notice is due either.
    events->handle(padButtonEvent(0, 7));
    run();
    EXPECT_FALSE(playing->paused);
    EXPECT_FALSE(playing->hud.padConnected.visible || playing->hud.padDisconnected.visible);
    EXPECT_EQ(player->position.x, at.x);
}

}  // namespace
