#pragma once

#include <cstdint>

#include "world/EPhysical.h"

// The character the player steers: health, a second of invulnerability after each hit, and
// the camera that follows it (CameraFollow).
class EPlayer : public EPhysical {
public:
    // The controls held during one step.
    struct Controls {
        bool jump = false;  // Up or Jump
        bool left = false;
        bool right = false;
    };

    static constexpr float JumpImpulse = 100.f;  // world pixels per second, upwards
    static constexpr float GroundAccel = 100.f;  // world pixels per second squared
    static constexpr float AirAccel = 25.f;
    static constexpr float InvulnerableSeconds = 1.f;
    static constexpr std::int32_t FullHealth = 3;

    explicit EPlayer(World* owner) : EPhysical(owner, LookKind::Jane) {}

    // One step with the controls the input record holds.
    void update(float seconds, const PlayInput& input) override;
    // One step with the given controls: move(), then the end of play when the player is
    // dead, and the world's camera.
    void step(float seconds, Controls controls);
    // The player's own part of a step, touching nothing of the world but its tiles: physics, the hurt
    // timer and the controls. False, the controls skipped, when no health is left.
    bool move(float seconds, Controls controls);
    bool isA(int id) const override { return id == TypePlayer || EPhysical::isA(id); }
    int typeId() const override { return TypePlayer; }
    // "Spike" kills, "Win" ends the game, a "Checkpoint" becomes the world's last one;
    // other kinds do nothing.
    void onTileContact(int cellX, int cellY, std::int8_t kind) override;

    // One hit, unless still invulnerable from the last: costs a hit point, makes the
    // look half transparent for a second and turns the horizontal motion around.
    void hurt();

    // A fresh start at p (box centre): full health, standing still, hurtable, facing right.
    void restartAt(glm::vec2 p);

    // What the player's controls are in a step of play: Up jumps as Jump does.
    static Controls controlsFor(const PlayInput& input);

    std::int32_t health = FullHealth;  // hits left; at 0 or below the game ends
    float fallTop = 0.f;               // highest point (least y) since leaving the ground
    bool airborne = false;
    float hurtTimer = -1.f;  // seconds of invulnerability left; hurtable at 0 or below
    // The last hit point went on a spike (not to a hit), so the end can say which.
    bool killedBySpikes = false;
    // The way she last ran; the camera leads her that way while she runs.
    bool facingLeft = false;
};
