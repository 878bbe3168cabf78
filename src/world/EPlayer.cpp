#include "world/EPlayer.h"

#include <algorithm>
#include <cmath>

#include "world/PlayInput.h"
#include "world/World.h"

namespace {

// Rounds to half pixels, halves away from zero: one screen pixel at the world's scale 2.
float toHalfPixel(float v) {
    return std::round(2.f * v) / 2.f;
}

}  // namespace

EPlayer::Controls EPlayer::controlsFor(const PlayInput& input) {
    Controls controls;
    controls.jump = input.up || input.jump;
    controls.left = input.left;
    controls.right = input.right;
    return controls;
}

void EPlayer::update(float seconds, const PlayInput& input) {
    step(seconds, controlsFor(input));
}

void EPlayer::step(float seconds, Controls controls) {
    const bool alive = move(seconds, controls);
    if (!world) return;
    if (!alive) world->requestEnd();

    world->camera = cameraFollowing(world->camera, position);
}

glm::vec2 EPlayer::cameraFollowing(glm::vec2 camera, glm::vec2 player) {
    const glm::vec2 target(toHalfPixel(player.x - 200.f), toHalfPixel(player.y - 160.f));
    const glm::vec2 d = target - camera;
    if (d.x < -100.f) camera.x = target.x + 100.f;
    if (d.x > 100.f) camera.x = target.x - 100.f;
    if (d.y < -75.f) camera.y = target.y + 75.f;
    if (d.y > 75.f) camera.y = target.y - 75.f;
    return camera;
}

bool EPlayer::move(float seconds, Controls controls) {
    simulate(seconds);

    if (hurtTimer > 0.f)
        hurtTimer -= seconds;
    else
        sprite.setColour(1.f, 1.f, 1.f, 1.f);

    const bool grounded = isOnGround();
    if (grounded && airborne && position.y - fallTop > WorldEvent::LandingDrop && world)
        world->report(WorldEvent::Kind::Land, position);
    fallTop = grounded || !airborne ? position.y : std::min(fallTop, position.y);
    airborne = !grounded;
    if (health <= 0) return false;
    // The impulse moves the player from the next step's move on.
    if (controls.jump && grounded) {
        velocity.y -= JumpImpulse;
        if (world) world->report(WorldEvent::Kind::Jump, position);
    }
    const float accel = grounded ? GroundAccel : AirAccel;
    if (controls.right) velocity.x += accel * seconds;
    if (controls.left) velocity.x -= accel * seconds;
    // She faces the way she runs; with both or neither held she keeps her facing.
    if (controls.left != controls.right) sprite.flipped = controls.left;
    return true;
}

void EPlayer::onTileContact(int, int, std::int8_t kind) {
    if (kind == TileSpike) {
        if (health > 0 && world) world->report(WorldEvent::Kind::LastHeart, position);
        health = 0;
    } else if (kind == TileWin && world) {
        if (!world->quitRequested) world->report(WorldEvent::Kind::Flag, position);
        world->requestEnd();
    }
}

void EPlayer::hurt() {
    if (hurtTimer > 0.f) return;
    health -= 1;
    // A player already out of hit points (a spike in the same step) is not heard again.
    if (world && health >= 0)
        world->report(health > 0 ? WorldEvent::Kind::Hit : WorldEvent::Kind::LastHeart, position);
    hurtTimer = InvulnerableSeconds;
    sprite.setColour(1.f, 1.f, 1.f, 0.5f);
    velocity.x = -velocity.x;
}
