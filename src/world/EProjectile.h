#pragma once

#include <glm/vec2.hpp>

#include "world/EObject.h"

class EPlayer;

// A thrown "Stink": flies in a straight line through tiles, without gravity, until it
// touches the player, whom it hurts once before it is removed, or until it has left the
// level by more than a screen's width or height and is not flying back.
class EProjectile : public EObject {
public:
    // The window's view in world pixels: how far outside the level a cloud may still be.
    static constexpr glm::vec2 ViewMargin{400.f, 320.f};

    // Looks like a stink cloud (in a shown world), centred on `position`.
    explicit EProjectile(World* owner);

    void update(float seconds, const PlayInput& input) override;
    bool isA(int id) const override { return id == TypeProjectile || EObject::isA(id); }
    int typeId() const override { return TypeProjectile; }

    // Whether a cloud centred on `cloud` touches `player`: a point against her box widened
    // by 2 pixels each side.
    static bool touches(glm::vec2 cloud, const EPlayer& player);

    glm::vec2 velocity{0.f, 0.f};  // world pixels per second

private:
    bool leftForGood() const;
};
