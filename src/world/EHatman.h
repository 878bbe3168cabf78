#pragma once

#include "world/EEnemy.h"

// The level's enemy: stands under gravity, faces the player, throws a projectile at it
// every 5 seconds of game time, hurts it on contact, and is removed when the player lands
// on the top 10 pixels of its box.
class EHatman : public EEnemy {
public:
    static constexpr float FireInterval = 5.f;       // seconds
    static constexpr float ProjectileSpeed = 100.f;  // world pixels per second

    // Looks like a Hatman (in a shown world); box 16 x 32.
    explicit EHatman(World* owner);

    void update(float seconds, const PlayInput& input) override;
    bool isA(int id) const override { return id == TypeHatman || EEnemy::isA(id); }
    int typeId() const override { return TypeHatman; }

    float fireTimer = FireInterval;  // seconds to the next throw
};
