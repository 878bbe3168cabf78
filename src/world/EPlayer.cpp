/*
 * Runs the player's step: physics first, then the hurt timer, landing and controls, and last the
 * end of play and the camera. Tile contacts arrive through onTileContact while simulate is still
 * running, so a spike can empty health before move checks it. Hits come from other entities
 * through hurt().
 */
#include "world/EPlayer.h"

#include <algorithm>

#include "world/CameraFollow.h"
#include "world/PlayInput.h"
#include "world/World.h"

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

    // Runs after move so that the camera follows this step's position, and runs for a dead player
    // too.
    const CameraFollow next =
        followPlayer({world->camera, world->cameraLead}, position, runDirection(velocity.x, facingLeft),
                     seconds, WorldView, LevelSize);
    world->camera = next.corner;
    world->cameraLead = next.lead;
}

bool EPlayer::move(float seconds, Controls controls) {
    simulate(seconds);

    if (hurtTimer > 0.f)
        hurtTimer -= seconds;
    else if (look)
        look->setAlpha(1.f);

    // More than a query: on finding ground it snaps position to the grid and stops downward
    // motion, so the drop below is measured from the resting height.
    const bool grounded = isOnGround();
    if (grounded && airborne && position.y - fallTop > WorldEvent::LandingDrop && world)
        world->report(WorldEvent::Kind::Land, position);
    // Updated only after the landing check, which needs the old peak. Leaving the ground at y 200,
    // rising to 150 and landing at 232 counts as a drop of 82.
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
    if (controls.left != controls.right) {
        facingLeft = controls.left;
        if (look) look->setFlipped(facingLeft);
    }
    return true;
}

void EPlayer::restartAt(glm::vec2 p) {
    setPosition(p);
    velocity = {0.f, 0.f};
    health = FullHealth;
    fallTop = p.y;
    airborne = false;
    hurtTimer = -1.f;
    killedBySpikes = false;
    facingLeft = false;
    if (look) {
        look->setAlpha(1.f);
        look->setFlipped(false);
    }
}

void EPlayer::onTileContact(int cellX, int cellY, std::int8_t kind) {
    if (kind == TileSpike) {
        // Several contacts can come in one step; only the one that takes the last health is
        // reported.
        if (health > 0) {
            killedBySpikes = true;
            if (world) world->report(WorldEvent::Kind::LastHeart, position);
        }
        health = 0;
    } else if (kind == TileWin && world) {
        // Touching the flag again after the end was requested reports nothing more.
        if (!world->quitRequested) world->report(WorldEvent::Kind::Flag, position);
        world->requestEnd();
    } else if (kind == TileCheckpoint && world) {
        world->touchCheckpoint({cellX, cellY}, position);
    }
}

void EPlayer::hurt() {
    if (hurtTimer > 0.f) return;
    // May go to -1 when a spike has already emptied health, hence the check for health >= 0 before
    // reporting.
    health -= 1;
    // A player already out of hit points (a spike in the same step) is not heard again.
    if (world && health >= 0)
        world->report(health > 0 ? WorldEvent::Kind::Hit : WorldEvent::Kind::LastHeart, position);
    hurtTimer = InvulnerableSeconds;
    if (look) look->setAlpha(0.5f);
    velocity.x = -velocity.x;
}
