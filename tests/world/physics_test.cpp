/*
 * Exercises the motion of a physical body on the tile grid: fall and drag, push-out from solid
 * cells, contact reports, lookups beyond the map and the rounding of the drawn position. The step
 * tests place tiles where they need them, spawn a body and call its update directly, so nothing
 * else in the world moves in between. Bodies are 16 x 32 around their centre, so one at rest on
 * the floor, whose top is at y 800, has its centre at 784.
 */
#include <cmath>
#include <utility>
#include <vector>

#include "world/EHatman.h"
#include "world/EPhysical.h"
#include "world/EProjectile.h"
#include "world_fixture.h"

namespace {

// Records every tile contact a body reports.
class ContactProbe : public EPhysical {
public:
    using EPhysical::EPhysical;
    struct Contact {
        int x, y, kind;
    };
    // The kind arrives as a signed byte, so tile value 255 is seen here as -1. Contacts pile up
    // over the probe's whole life, so a count for a single step needs a fresh probe.
    void onTileContact(int cellX, int cellY, std::int8_t kind) override {
        contacts.push_back({cellX, cellY, kind});
    }
    int count(int kind) const {
        int n = 0;
        for (const Contact& c : contacts) n += c.kind == kind;
        return n;
    }
    std::vector<Contact> contacts;
};

using PhysicsTest = BareWorldTest;

TEST_F(PhysicsTest, OneStepFromRestFallsUnderGravityAndDrag) {
    EPhysical* body = spawn<EPhysical>({100.f, 100.f});
    body->update(Step, {});
    // Gravity is added first, drag then scales the new speed, and that speed moves the body in the
    // same step: 1.6667 * 0.99667 = 1.6611, a fall of 0.0277 pixels.
    const float vy = 100.f * Step * (1.f - 0.2f * Step);
    EXPECT_FLOAT_EQ(body->velocity.x, 0.f);
    EXPECT_FLOAT_EQ(body->velocity.y, vy);
    EXPECT_FLOAT_EQ(body->position.y, 100.f + vy / 60.f);
    EXPECT_EQ(lookOf(*body).position, glm::vec2(100.f, 100.f));  // 100.0277 rounds to 100
}

TEST_F(PhysicsTest, FallingBoxComesToRestOnTheFloorAndStays) {
    paintRow(FloorRow, 0, 20, TileFloor);
    EPhysical* body = spawn<EPhysical>({100.f, 700.f});
    // Ten seconds are ample for the 84 pixel drop; the further second below shows that the resting
    // body neither sinks nor jitters.
    for (int i = 0; i < 600; ++i) body->update(Step, {});
    EXPECT_FLOAT_EQ(body->position.y, 784.f);
    EXPECT_FLOAT_EQ(body->velocity.y, 0.f);
    EXPECT_TRUE(body->isOnGround());
    for (int i = 0; i < 60; ++i) body->update(Step, {});
    EXPECT_FLOAT_EQ(body->position.y, 784.f);
}

TEST_F(PhysicsTest, HalfAPixelIntoAWallIsPushedBackAndOnlyTheMotionIntoItStops) {
    paintColumn(10, 0, 63, TileWall);                                       // x 160..176
    const std::pair<float, bool> cases[] = {{30.f, true}, {-30.f, false}};  // velocity.x, cleared
    for (auto [vx, cleared] : cases) {
        SCOPED_TRACE(vx);
        EPhysical* body = spawn<EPhysical>({152.5f, 400.f});  // right edge at 160.5
        body->velocity = {vx, 0.f};
        body->update(Step, {});
        // The push-out to 152 comes before the move. At 30 the speed is cleared and the body stays
        // there; at -30 only drag acts, leaving -29.9, and it ends near 151.50.
        const float expectVx = cleared ? 0.f : vx * (1.f - 0.2f * Step);
        EXPECT_FLOAT_EQ(body->velocity.x, expectVx);
        EXPECT_FLOAT_EQ(body->position.x, 152.f + expectVx / 60.f);
    }
}

TEST_F(PhysicsTest, DeepPenetrationIsCaughtBySideProbesInTheOrderUpLeftRightDown) {
    paintRow(FloorRow, 0, 40, TileFloor);
    // Bottom edge 3 pixels into the floor, left edge on a cell boundary (x 96): the left
    // rule shifts a whole cell, the right probe moves nothing, the down rule lifts it.
    for (float vx : {-10.f, 10.f}) {
        SCOPED_TRACE(vx);
        EPhysical* body = spawn<EPhysical>({104.f, 787.f});
        body->velocity = {vx, 5.f};
        body->update(Step, {});
        // One cell to the right, 104 + 16, whichever way it was moving. The right probe shifts
        // nothing but still stops the rightward speed.
        EXPECT_FLOAT_EQ(body->position.x, 120.f);
        EXPECT_FLOAT_EQ(body->position.y, 784.f);
        EXPECT_FLOAT_EQ(body->velocity.x, 0.f);
        EXPECT_FLOAT_EQ(body->velocity.y, 0.f);
    }
}

TEST_F(PhysicsTest, NonSolidCellsAreReportedOnlyWhenNoProbeOfTheSideFindsASolidOne) {
    paintRow(FloorRow, 0, 20, TileFloor);
    world.tileMap.setTile(6, FloorRow, TileSpike);  // x 96..112, between floor cells
    struct Case {
        float x;
        int spikeContacts;
    } cases[] = {
        {104.f, 2},  // all three bottom probes over the spike: reported
        {108.f, 0},  // right probe at x 114 finds floor: held, nothing reported
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        auto* body = spawn<ContactProbe>({c.x, 784.f});
        // The right bottom probe sits 6 pixels from the centre: from 104 it reads x 110, still the
        // spike, and from 108 it reads 114, the next floor cell.
        body->update(Step, {});
        EXPECT_EQ(body->count(TileSpike), c.spikeContacts);
        for (const auto& contact : body->contacts) {
            if (contact.kind == TileSpike) {
                EXPECT_EQ(std::make_pair(contact.x, contact.y), std::make_pair(6, FloorRow));
            }
        }
        // Open sides report the empty kind as -1.
        EXPECT_GT(body->count(-1), 0);
    }
}

TEST_F(PhysicsTest, SpikeAndWinCellsNeverStopMovement) {
    paintRow(FloorRow, 0, 20, TileSpike);
    paintRow(FloorRow + 1, 0, 20, TileWin);
    EPhysical* body = spawn<EPhysical>({100.f, 784.f});
    for (int i = 0; i < 120; ++i) body->update(Step, {});
    // A win row that held the body would leave its feet at 816 and its centre at exactly 800, so
    // passing 800 clears both rows.
    EXPECT_GT(body->position.y, 800.f);
}

TEST_F(PhysicsTest, OutsideTheMapEverythingIsEmpty) {
    EXPECT_EQ(world.getTileAt(4095.5f, 1023.5f), world.tileMap.getTile(255, 63));
    world.tileMap.setTile(255, 63, TileWall);
    // Painting the corner cell proves that it is read from the map; while it was empty, an outside
    // answer would have looked the same.
    EXPECT_EQ(world.getTileAt(4095.5f, 1023.5f), TileWall);
    // The far edges are already outside, -0.5 must not truncate into cell 0, and NaN fails every
    // ordered comparison, so it has to end up outside too.
    for (auto [x, y] : {std::pair{4096.f, 0.f}, {-0.5f, 0.f}, {0.f, 1024.f}, {0.f, -0.5f}, {NAN, 0.f}})
        EXPECT_EQ(world.getTileAt(x, y), TileEmpty) << x << ", " << y;
    // A body far outside falls freely and its contact cells stay integers.
    auto* body = spawn<ContactProbe>({1e20f, -1e20f});
    body->update(Step, {});
    // Speed is checked because floats near 1e20 lie trillions apart, so one step's fall cannot
    // show in the position.
    EXPECT_GT(body->velocity.y, 0.f);
}

TEST_F(PhysicsTest, SetPositionPutsTheLookOnHalfPixels) {
    // Halves round away from zero: -0.25 doubles to -0.5, rounds to -1 and gives -0.5. The body's
    // own position keeps the exact value.
    const std::pair<glm::vec2, glm::vec2> cases[] = {
        {{10.3f, 7.76f}, {10.5f, 8.f}},
        {{-0.25f, 0.25f}, {-0.5f, 0.5f}},
        {{3.f, -2.74f}, {3.f, -2.5f}},
    };
    EPhysical* body = spawn<EPhysical>({0.f, 0.f});
    for (const auto& [p, want] : cases) {
        body->setPosition(p);
        EXPECT_EQ(body->position, p);
        EXPECT_EQ(lookOf(*body).position, want);
    }
}

TEST_F(PhysicsTest, TypeTestsFollowTheClassTree) {
    EPhysical* physical = spawn<EPhysical>({0.f, 0.f});
    EHatman* hatman = spawn<EHatman>({0.f, 0.f});
    EProjectile* projectile = spawn<EProjectile>({0.f, 0.f});
    struct Case {
        const Entity* entity;
        int typeId;
        std::vector<int> is;
    } cases[] = {
        {physical, TypePhysical, {1, 2, 3}},
        {hatman, TypeHatman, {1, 2, 3, 6, 7}},
        {projectile, TypeProjectile, {1, 2, 4}},
        {player, TypePlayer, {1, 2, 3, 5}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.entity->typeId(), c.typeId);
        // The range runs one past the listed ids at both ends, so 0 and 8 must be refused by every
        // type.
        for (int id = 0; id <= 8; ++id)
            EXPECT_EQ(c.entity->isA(id), std::find(c.is.begin(), c.is.end(), id) != c.is.end())
                << "type " << c.typeId << " isA(" << id << ")";
    }
}

TEST(IsSolid, OnlySpikeWinCheckpointAndEmptyLetBodiesThrough) {
    // The counter is an int because a byte would wrap at 255 and never end the loop. Kinds without
    // a name count as solid.
    for (int kind = 0; kind < 256; ++kind)
        EXPECT_EQ(isSolid(static_cast<std::uint8_t>(kind)),
                  kind != 2 && kind != 3 && kind != 4 && kind != 255)
            << kind;
}

}  // namespace
