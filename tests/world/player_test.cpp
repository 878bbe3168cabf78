#include <cmath>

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
        int health;
    } cases[] = {{TileSpike, 0}, {TileWin, 3}, {TileFloor, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        world.quitRequested = false;
        player->health = 3;
        player->setPosition({104.f, 784.f});
        player->velocity = {0.f, 0.f};
        world.tileMap.setTile(6, FloorRow, c.kind);  // under all three bottom probes
        player->step(Step, {});
        EXPECT_EQ(player->health, c.health);
        EXPECT_EQ(world.quitRequested, c.kind != TileFloor);
    }
}

TEST_F(PlayerTest, LosingTheLastHitPointEndsTheGame) {
    player->health = 1;
    player->hurt();
    EXPECT_FALSE(world.quitRequested);
    player->step(Step, holding(true, false, true));
    EXPECT_TRUE(world.quitRequested);
    EXPECT_FLOAT_EQ(player->velocity.x, 0.f);  // no controls once dead
}

TEST_F(PlayerTest, CameraStaysWithin100AcrossAnd75UpOrDownThenIsDragged) {
    struct Case {
        float x, y;
        glm::vec2 camera;
    } cases[] = {
        {300.f, 235.f, {0.f, 0.f}},        // target (100, 75): at the edge, still
        {100.f, 85.f, {0.f, 0.f}},         // target (-100, -75)
        {301.f, 160.f, {1.f, 0.f}},        // dragged to target - 100
        {99.f, 84.f, {-1.f, -1.f}},        // dragged to target + 100 / + 75
        {400.25f, 300.f, {100.5f, 65.f}},  // targets round to half pixels
    };
    paintRow(FloorRow, 0, 255, TileEmpty);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        world.camera = {0.f, 0.f};
        player->setPosition({c.x, c.y});
        player->velocity = {0.f, -100.f * Step};  // gravity cancels: the step does not move it
        player->step(Step, {});
        EXPECT_FLOAT_EQ(player->position.y, c.y);
        EXPECT_EQ(world.camera, c.camera);
    }
}

}  // namespace
