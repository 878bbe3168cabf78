#include <cmath>

#include "world/CameraFollow.h"
#include "world/EPlayer.h"
#include "world_fixture.h"

namespace {

class PlayerTest : public BareWorldTest {
protected:
    void SetUp() override {
        BareWorldTest::SetUp();
        paintRow(FloorRow, 0, 255, TileFloor);
        player->setPosition({128.f, 784.f});
    }

    static EPlayer::Controls holding(bool jump, bool left, bool right) {
        EPlayer::Controls controls;
        controls.jump = jump;
        controls.left = left;
        controls.right = right;
        return controls;
    }
};

TEST_F(PlayerTest, HoldingJumpGivesOneImpulsePerGroundContact) {
    const EPlayer::Controls jump = holding(true, false, false);
    player->step(Step, jump);
    EXPECT_FLOAT_EQ(player->velocity.y, -100.f);
    EXPECT_FLOAT_EQ(player->position.y, 784.f);  // the impulse moves it from the next step on

    player->step(Step, jump);
    EXPECT_LT(player->position.y, 784.f);
    EXPECT_FALSE(player->isOnGround());
    EXPECT_FLOAT_EQ(player->velocity.y, (-100.f + 100.f * Step) * (1.f - 0.2f * Step));

    // Jump held through the whole arc: the next impulse comes only after landing.
    int impulses = 1;
    float previous = player->velocity.y;
    for (int i = 0; i < 600; ++i) {
        player->step(Step, jump);
        if (player->velocity.y < previous - 50.f) ++impulses;
        previous = player->velocity.y;
    }
    EXPECT_GT(impulses, 1);
    EXPECT_LT(impulses, 600 / 60);  // one per airborne arc of about two seconds, not per step
}

TEST_F(PlayerTest, GroundSpeedLevelsOffUnderFrictionAndDrag) {
    for (int i = 0; i < 600; ++i) player->step(Step, holding(false, false, true));
    EXPECT_NEAR(player->velocity.x, 45.6f, 0.1f);
    // Both directions held cancel out.
    const float before = player->velocity.x;
    player->step(Step, holding(false, true, true));
    EXPECT_LT(player->velocity.x, before);
    EXPECT_NEAR(player->velocity.x, before * (1.f - 2.f * Step) * (1.f - 0.2f * Step), 1e-4f);
}

TEST_F(PlayerTest, AirControlIsWeakerThanGroundControl) {
    player->step(Step, holding(false, false, true));
    const float ground = player->velocity.x;
    player->setPosition({128.f, 400.f});
    player->velocity = {0.f, 0.f};
    player->step(Step, holding(false, false, true));
    EXPECT_FLOAT_EQ(ground, 100.f * Step);
    EXPECT_FLOAT_EQ(player->velocity.x, 25.f * Step);
}

TEST_F(PlayerTest, SpriteFacesTheWaySheRuns) {
    struct Case {
        bool left, right;
        bool flipped;
    } cases[] = {
        {true, false, true},  {false, false, true},  // standing: keeps the last facing
        {true, true, true},                          // both held: likewise
        {false, true, false}, {false, false, false},
    };
    for (const Case& c : cases) {
        player->step(Step, holding(false, c.left, c.right));
        EXPECT_EQ(lookOf(*player).flipped, c.flipped) << "left " << c.left << ", right " << c.right;
    }
}

TEST_F(PlayerTest, HurtCostsOneHitThenASecondOfInvulnerability) {
    player->velocity = {30.f, 0.f};
    player->hurt();
    EXPECT_EQ(player->health, 2);
    EXPECT_FLOAT_EQ(player->hurtTimer, 1.f);
    EXPECT_FLOAT_EQ(lookOf(*player).alpha, 0.5f);
    EXPECT_FLOAT_EQ(player->velocity.x, -30.f);  // bounced back the way it came

    player->hurt();  // still invulnerable
    EXPECT_EQ(player->health, 2);
    EXPECT_FLOAT_EQ(player->velocity.x, -30.f);

    int steps = 0;
    while (player->hurtTimer > 0.f) {
        player->step(Step, {});
        ++steps;
        EXPECT_FLOAT_EQ(lookOf(*player).alpha, 0.5f);
    }
    EXPECT_NEAR(steps, 60, 1);
    player->step(Step, {});  // the first step with the timer run out restores the colour
    EXPECT_FLOAT_EQ(lookOf(*player).alpha, 1.f);

    player->hurt();
    EXPECT_EQ(player->health, 1);
}

TEST_F(PlayerTest, SpikeKillsAndWinEndsTheGameInTheSameStep) {
    struct Case {
        std::uint8_t kind;
        int startHealth, health;
        bool killedBySpikes;  // what the end message will name
    } cases[] = {
        {TileSpike, 3, 0, true},
        {TileWin, 3, 3, false},
        {TileFloor, 3, 3, false},
        {TileSpike, 0, 0, false},  // a hit took the last point first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        world.quitRequested = false;
        player->killedBySpikes = false;
        player->health = c.startHealth;
        player->setPosition({104.f, 784.f});
        player->velocity = {0.f, 0.f};
        world.tileMap.setTile(6, FloorRow, c.kind);  // under all three bottom probes
        player->step(Step, {});
        EXPECT_EQ(player->health, c.health);
        EXPECT_EQ(player->killedBySpikes, c.killedBySpikes);
        EXPECT_EQ(world.quitRequested, c.kind != TileFloor);
    }
}

TEST_F(PlayerTest, CheckpointsAreMarkersThatRememberTheLastOneTouched) {
    // Two checkpoints standing on the floor, at columns 12 and 20, and one in the floor far on.
    const glm::ivec2 first{12, FloorRow - 1}, second{20, FloorRow - 1};
    world.tileMap.setTile(first.x, first.y, TileCheckpoint);
    world.tileMap.setTile(second.x, second.y, TileCheckpoint);
    world.tileMap.setTile(80, FloorRow, TileCheckpoint);
    const auto walk = [&](int steps, bool right) {
        for (int i = 0; i < steps; ++i) player->step(Step, holding(false, !right, right));
    };
    const auto raisesHeard = [&] {
        const auto n = std::count_if(world.events.begin(), world.events.end(), [](const WorldEvent& e) {
            return e.kind == WorldEvent::Kind::Checkpoint;
        });
        world.events.clear();
        return n;
    };
    player->setPosition({150.f, 784.f});
    walk(180, true);  // past the first, short of the second
    ASSERT_GT(player->position.x, (first.x + 1) * TileSize);
    ASSERT_LT(player->position.x, second.x * TileSize);
    EXPECT_EQ(world.lastCheckpoint, first);
    EXPECT_EQ(raisesHeard(), 1);
    walk(300, true);  // on past the second
    ASSERT_GT(player->position.x, (second.x + 1) * TileSize);
    EXPECT_EQ(world.lastCheckpoint, second);
    EXPECT_EQ(raisesHeard(), 1);
    // A marker: no harm, no end of play, no wall in her way.
    EXPECT_EQ(player->health, EPlayer::FullHealth);
    EXPECT_FALSE(world.quitRequested);

    walk(700, false);  // back past the first: the last one touched again, its flag already up
    ASSERT_LT(player->position.x, first.x * TileSize);
    EXPECT_EQ(world.lastCheckpoint, first);
    EXPECT_EQ(raisesHeard(), 0);
    EXPECT_EQ(world.raisedCheckpoints, (std::vector<glm::ivec2>{first, second}));

    // Nor does one hold her up: standing on the one in the floor, she falls through it.
    player->setPosition({80 * TileSize + TileSize / 2.f, 784.f});
    player->velocity = {0.f, 0.f};
    for (int i = 0; i < 60; ++i) player->step(Step, {});
    EXPECT_GT(player->position.y, 800.f);

    world.resetCheckpoints();  // a level's start
    EXPECT_FALSE(world.lastCheckpoint.has_value());
    EXPECT_TRUE(world.raisedCheckpoints.empty());
}

TEST_F(PlayerTest, LosingTheLastHitPointEndsTheGame) {
    player->health = 1;
    player->hurt();
    EXPECT_FALSE(world.quitRequested);
    player->step(Step, holding(true, false, true));
    EXPECT_TRUE(world.quitRequested);
    EXPECT_FLOAT_EQ(player->velocity.x, 0.f);  // no controls once dead
}

// The rule itself has its table (camera_follow_test.cpp); here the step feeds it the
// player's run and keeps its lead in the world.
TEST_F(PlayerTest, RunningMovesTheWorldCameraAheadOfThePlayer) {
    world.camera = {0.f, 0.f};
    world.cameraLead = 0.f;
    player->setPosition({1000.f, 784.f});
    for (int i = 0; i < 300; ++i) player->step(Step, holding(false, false, true));
    EXPECT_GT(world.cameraLead, 0.f);
    EXPECT_NEAR(world.camera.x, player->position.x + world.cameraLead - WorldView.x / 2.f, 1e-3f);
    for (int i = 0; i < 600; ++i) player->step(Step, holding(false, true, false));
    EXPECT_FLOAT_EQ(world.cameraLead, -CameraFollow::LookAhead);
    EXPECT_NEAR(world.camera.x, player->position.x - CameraFollow::LookAhead - WorldView.x / 2.f, 1e-3f);
}

}  // namespace
