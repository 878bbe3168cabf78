#pragma once

#include <cstdint>

#include "world/EPhysical.h"

// The character the player steers: health, a second of invulnerability after each hit, and
// the camera rule that keeps it in view.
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

    explicit EPlayer(World* owner) : EPhysical(owner) {}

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
    // "Spike" kills, "Win" ends the game; other kinds do nothing.
    void onTileContact(int cellX, int cellY, std::int8_t kind) override;

    // One hit, unless still invulnerable from the last: costs a hit point, makes the
    // sprite half transparent for a second and turns the horizontal motion around.
    void hurt();

    // What the player's controls are in a step of play: Up jumps as Jump does.
    static Controls controlsFor(const PlayInput& input);
    // Where the camera (the view's top-left corner, world pixels) goes when the player is
    // at `player`: the view is 400 x 320 world pixels, and the camera follows only once the
    // player is more than 100 pixels across or 75 pixels up or down from its centre.
    static glm::vec2 cameraFollowing(glm::vec2 camera, glm::vec2 player);

    std::int32_t health = 3;  // hits left; at 0 or below the game ends
    float fallTop = 0.f;      // highest point (least y) since leaving the ground
    bool airborne = false;
    float hurtTimer = -1.f;  // seconds of invulnerability left; hurtable at 0 or below
};
