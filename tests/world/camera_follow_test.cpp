/*
 * Checks the camera rules as plain calculations, without a window or a renderer. A camera is the
 * view's top-left corner plus a sideways lead; restingOn gives its starting place, and
 * followPlayer takes the previous camera and returns the next one, so each result has to be fed
 * into the following step. runDirection supplies the direction that steers the lead.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "world/CameraFollow.h"
#include "world/LevelGeometry.h"

namespace {

constexpr float Step = 1.f / 60.f;

// Across, the corner is the player's x plus the lead minus half the view: 1000 + 80 - 200 = 880.
// The lead changes by at most 1 in a step of 1/60 s. Up and down, the view moves only when the
// player is more than 75 from its middle, 160 below the corner: with the corner at 264 the middle
// is 424, the player at 500 is 76 below it, and the corner moves by 1. The result is then kept
// inside the level.
TEST(CameraFollowTest, LeadsTheRunAndFollowsUpAndDownPastTheSlackInsideTheLevel) {
    struct Case {
        const char* what;
        glm::vec2 corner;
        float lead;
        glm::vec2 player;
        int running;
        glm::vec2 wantCorner;
        float wantLead;
    } cases[] = {
        {"standing, no lead: centred across", {800, 340}, 0, {1000, 500}, 0, {800, 340}, 0},
        {"starting to run right: the lead grows by LeadSpeed", {800, 340}, 0, {1000, 500}, 1, {801, 340}, 1},
        {"running right at full lead", {880, 340}, 80, {1000, 500}, 1, {880, 340}, 80},
        {"turning left: the lead swings, no jump", {880, 340}, 80, {1000, 500}, -1, {879, 340}, 79},
        {"stopping keeps the lead", {880, 340}, 80, {1000, 500}, 0, {880, 340}, 80},
        {"75 below the middle: still", {800, 265}, 0, {1000, 500}, 0, {800, 265}, 0},
        {"76 below: dragged down by 1", {800, 264}, 0, {1000, 500}, 0, {800, 265}, 0},
        {"76 above: dragged up by 1", {800, 416}, 0, {1000, 500}, 0, {800, 415}, 0},
        {"at the left edge, leading left", {0, 560}, -80, {24, 720}, -1, {0, 560}, -80},
        {"at the right edge, leading right", {3696, 560}, 80, {4080, 720}, 1, {3696, 560}, 80},
        {"at the top", {800, 0}, 0, {1000, 10}, 0, {800, 0}, 0},
        {"falling out of the bottom", {800, 704}, 0, {1000, 1100}, 0, {800, 704}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CameraFollow next =
            followPlayer({c.corner, c.lead}, c.player, c.running, Step, WorldView, LevelSize);
        EXPECT_NEAR(next.corner.x, c.wantCorner.x, 1e-3f);
        EXPECT_NEAR(next.corner.y, c.wantCorner.y, 1e-3f);
        EXPECT_NEAR(next.lead, c.wantLead, 1e-4f);
    }
}

TEST(CameraFollowTest, TurningAroundAtFullSpeedMovesTheViewSmoothly) {
    // Starts far from both sides, as the 225 px run never reaches an edge where clamping could
    // hide a jump.
    CameraFollow camera = restingOn({2000.f, 500.f}, WorldView, LevelSize);
    glm::vec2 player{2000.f, 500.f};
    float biggest = 0.f;
    for (int i = 0; i < 600; ++i) {  // five seconds right, five seconds left
        const int running = i < 300 ? 1 : -1;
        player.x += running * 45.f * Step;
        const float before = camera.corner.x;
        camera = followPlayer(camera, player, running, Step, WorldView, LevelSize);
        biggest = std::max(biggest, std::fabs(camera.corner.x - before));
    }
    // Swinging from 80 to -80 takes 160 steps, well within the 300 steps of the second half.
    EXPECT_FLOAT_EQ(camera.lead, -CameraFollow::LookAhead);
    // The run's own 45 px/s plus the lead's swing, never a jump.
    EXPECT_LE(biggest, (45.f + CameraFollow::LeadSpeed) * Step + 1e-3f);
}

// The second case would put the corner at (-176, 840), which the level limits to (0, 704). The
// third level is 80 narrower and 120 lower than the view, so half of each difference lies outside:
// (-40, -60).
TEST(CameraFollowTest, RestsCentredOnThePlayerWithinTheLevel) {
    struct Case {
        glm::vec2 player, level, corner;
    } cases[] = {
        {{232, 720}, LevelSize, {32, 560}},
        {{24, 1000}, LevelSize, {0, 704}},     // a corner of the level
        {{100, 100}, {320, 200}, {-40, -60}},  // a level smaller than the view: centred on it
    };
    for (const Case& c : cases) {
        const CameraFollow camera = restingOn(c.player, WorldView, c.level);
        EXPECT_EQ(camera.corner, c.corner);
        EXPECT_EQ(camera.lead, 0.f);
        // At rest: a step standing still leaves it where it is.
        const CameraFollow next = followPlayer(camera, c.player, 0, Step, WorldView, c.level);
        // Compared exactly, so that a camera at rest does not creep from one step to the next.
        EXPECT_EQ(next.corner, camera.corner);
    }
}

// Speed only decides whether there is a direction at all: 5 gives 0 and 6 gives 1. Its sign is
// ignored, so moving at -20 while facing right still leads to the right.
TEST(CameraFollowTest, LeadsTheWayFacedWhileMoving) {
    struct Case {
        float velocityX;
        bool facingLeft;
        int direction;
    } cases[] = {
        {0.f, false, 0}, {5.f, false, 0},   {-5.f, true, 0},    // (nearly) standing keeps the lead
        {6.f, false, 1}, {-20.f, true, -1}, {-20.f, false, 1},  // knocked back by a hit: still facing the run
    };
    for (const Case& c : cases)
        EXPECT_EQ(runDirection(c.velocityX, c.facingLeft), c.direction) << c.velocityX << " " << c.facingLeft;
}

}  // namespace
