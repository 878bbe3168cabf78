#pragma once

#include <glm/vec2.hpp>

// The play camera: where the view's top-left corner sits in the world as the player moves.
// Across, the view leads the player in the way she runs, so more of what lies ahead shows;
// the lead swings round at a limited speed when she turns, so the view never jumps. Up and
// down she may move SlackY from the middle before the view follows, so a jump does not
// shake it. Where the level is larger than the view, the view stays inside it.
struct CameraFollow {
    glm::vec2 corner{0.f, 0.f};  // world pixels: the view's top-left corner
    float lead = 0.f;            // world pixels the view's middle lies ahead of the player, signed

    static constexpr float LookAhead = 80.f;    // world pixels: the lead while running
    static constexpr float LeadSpeed = 60.f;    // world pixels per second the lead may change by
    static constexpr float SlackY = 75.f;       // world pixels up or down from the middle
    static constexpr float RunningSpeed = 5.f;  // world pixels per second: slower is standing
};

// Which way the view should lead a player moving at `velocityX` (world pixels per second)
// while facing left or right: -1, +1, or 0 while she (nearly) stands, which keeps the lead.
int runDirection(float velocityX, bool facingLeft);

// One step of `seconds` following a player at `player` (world pixels, box centre) who runs
// the way `running` says (runDirection), in a view and a level of the given sizes.
CameraFollow followPlayer(CameraFollow camera, glm::vec2 player, int running, float seconds, glm::vec2 view,
                          glm::vec2 level);

// The camera already at rest on a player standing at `player`: what followPlayer keeps
// while she stands, so the first frame shows what play will.
CameraFollow restingOn(glm::vec2 player, glm::vec2 view, glm::vec2 level);

// `corner` moved the least that keeps a view of `view` inside a level of `level` on each
// axis where the level is larger; on an axis where it is not, the level is centred.
glm::vec2 keepInLevel(glm::vec2 corner, glm::vec2 view, glm::vec2 level);
