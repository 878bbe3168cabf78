#include "world/EHatman.h"
#include "world/EProjectile.h"
#include "world_fixture.h"

namespace {

class EnemiesTest : public BareWorldTest {
protected:
    void SetUp() override {
        BareWorldTest::SetUp();
        paintRow(FloorRow, 0, 255, TileFloor);
    }

    EHatman* standingHatman(float x) {
        EHatman* hatman = spawn<EHatman>({x, 784.f});
        hatman->fireTimer = 1e6f;  // no throwing unless a test asks for it
        return hatman;
    }

    EProjectile* projectileAt(glm::vec2 p) { return spawn<EProjectile>(p); }
};

TEST_F(EnemiesTest, HatmanLandingBandRemovesItAndEverythingLowerHurts) {
    // d = player - hatman; the player's feet are at d.y + 16 relative to the hatman's centre.
    struct Case {
        float dx, dy;
        bool removed;
        int health;
    } cases[] = {
        {0.f, -32.f, false, 3},   // feet at -16: well above
        {0.f, -31.f, true, 3},    // feet at -15: landed on the hat
        {5.f, -22.5f, true, 3},   // feet at -6.5
        {0.f, -22.f, false, 2},   // feet at -6: hurt
        {0.f, 0.f, false, 2},     // side by side
        {16.f, 300.f, false, 2},  // any depth below, within the horizontal overlap
        {-16.5f, 0.f, false, 3},  // boxes apart
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        EHatman* hatman = standingHatman(400.f);
        player->health = 3;
        player->hurtTimer = -1.f;
        player->setPosition({400.f + c.dx, 784.f + c.dy});
        hatman->update(Step, {});
        EXPECT_FLOAT_EQ(hatman->position.y, 784.f);
        const bool queued = !world.pendingRemoval.empty() && world.pendingRemoval.back() == hatman;
        EXPECT_EQ(queued, c.removed);
        EXPECT_EQ(player->health, c.health);
        world.retire(hatman);
        advance();
        EXPECT_FALSE(alive(hatman));
    }
}

TEST_F(EnemiesTest, HatmanFacesThePlayerAndThrowsTowardsIt) {
    struct Case {
        float playerX;
        bool facingLeft;
    } cases[] = {{100.f, true}, {400.f, true}, {700.f, false}};
    player->setPosition({0.f, 100.f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playerX);
        EHatman* hatman = standingHatman(400.f);
        hatman->fireTimer = Step / 2.f;
        player->setPosition({c.playerX, 100.f});
        const std::size_t before = world.entities.size();
        hatman->update(Step, {});
        EXPECT_EQ(lookOf(*hatman).flipped, c.facingLeft);
        ASSERT_EQ(world.entities.size(), before + 1);
        auto* stink = dynamic_cast<EProjectile*>(world.entities.back());
        ASSERT_NE(stink, nullptr);
        EXPECT_EQ(stink->position, hatman->position + glm::vec2(c.facingLeft ? -5.f : 5.f, -11.f));
        EXPECT_EQ(stink->velocity, glm::vec2(c.facingLeft ? -100.f : 100.f, 0.f));
        EXPECT_FLOAT_EQ(hatman->fireTimer, 5.f);
    }
}

TEST_F(EnemiesTest, ThrownProjectileIsUpdatedInTheSameWalk) {
    player->setPosition({100.f, 100.f});
    EHatman* hatman = standingHatman(400.f);
    hatman->fireTimer = Step / 2.f;
    advance();
    ASSERT_EQ(world.entities.size(), 2u);
    auto* stink = dynamic_cast<EProjectile*>(world.entities.back());
    ASSERT_NE(stink, nullptr);
    EXPECT_FLOAT_EQ(stink->position.x, hatman->position.x - 5.f - 100.f * Step);
}

TEST_F(EnemiesTest, HatmanFiresEveryFiveSecondsOfScaledTime) {
    player->setPosition({100.f, 100.f});
    standingHatman(400.f)->fireTimer = 5.f;
    const float slowStep = Step * 0.2f;  // slow motion
    auto thrown = [&] { return world.entities.size() - 1; };
    for (int i = 0; i < 60 * 25 - 2; ++i) advance(slowStep);
    EXPECT_EQ(thrown(), 0u);
    for (int i = 0; i < 4; ++i) advance(slowStep);
    EXPECT_EQ(thrown(), 1u);
}

// A cloud touches Jane where it is drawn: the ink of its picture (x -7 to +7, y -3 to +4 of
// its centre) against her 16 x 32 box.
TEST_F(EnemiesTest, ProjectileHitsWhereItIsDrawnOnceAndGoesAlsoWhenThePlayerIsInvulnerable) {
    struct Case {
        const char* name;
        float dx, dy;
        float hurtTimer;
        bool hits;
        int health;
    } cases[] = {
        {"on her", 0.f, 0.f, -1.f, true, 2},
        {"its left edge just inside her right one", 14.9f, 0.f, -1.f, true, 2},
        {"the edges meet", 15.f, 0.f, -1.f, false, 3},
        {"its right edge just inside her left one", -14.9f, 0.f, -1.f, true, 2},
        {"the edges meet on her left", -15.f, 0.f, -1.f, false, 3},
        {"its top just above her feet", 0.f, 18.9f, -1.f, true, 2},
        {"its top at her feet", 0.f, 19.f, -1.f, false, 3},
        // A Hatman one cell down in a pit throws 11 above his centre: the cloud flies in the
        // floor row, its top two pixels under the feet of Jane walking past.
        {"in the floor row under her feet", 0.f, 21.f, -1.f, false, 3},
        {"its bottom just under her head", 0.f, -19.9f, -1.f, true, 2},
        {"over her head", 0.f, -20.f, -1.f, false, 3},
        {"invulnerable: removed without effect", 0.f, 0.f, 0.5f, true, 3},
    };
    player->setPosition({200.f, 784.f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player->health = 3;
        player->hurtTimer = c.hurtTimer;
        EProjectile* stink = projectileAt({200.f + c.dx, 784.f + c.dy});
        advance();
        EXPECT_EQ(player->health, c.health);
        EXPECT_EQ(alive(stink), !c.hits);
        if (!c.hits) {
            world.retire(stink);
            advance();
        }
    }
}

TEST_F(EnemiesTest, CloudsBeyondAScreenOutsideTheLevelAreRemovedUnlessFlyingBack) {
    // The level is 4096 x 1024 world pixels; the margin is the 400 x 320 view.
    struct Case {
        glm::vec2 at, velocity;
        bool kept;
    } cases[] = {
        {{4494.f, 300.f}, {100.f, 0.f}, true},   // 4495.7 after its step: inside the margin
        {{4499.f, 300.f}, {100.f, 0.f}, false},  // past it, flying on
        {{-401.f, 300.f}, {-100.f, 0.f}, false},
        {{-401.f, 300.f}, {100.f, 0.f}, true},  // coming back
        {{5000.f, 300.f}, {-100.f, 0.f}, true},
        {{300.f, 1345.f}, {0.f, 0.f}, false},  // standing below the margin
        {{300.f, -321.f}, {0.f, 0.f}, false},
        {{300.f, -319.f}, {0.f, 0.f}, true},
        {{2000.f, 500.f}, {100.f, 0.f}, true},  // inside the level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
        EProjectile* stink = projectileAt(c.at);
        stink->velocity = c.velocity;
        advance();
        EXPECT_EQ(alive(stink), c.kept);
        if (alive(stink)) {
            world.retire(stink);
            advance();
        }
    }
}

TEST_F(EnemiesTest, ContactsInOneStepCostOneHitPoint) {
    player->setPosition({200.f, 784.f});
    standingHatman(200.f);
    standingHatman(205.f);
    projectileAt({200.f, 784.f});
    advance();
    EXPECT_EQ(player->health, 2);
}

}  // namespace
