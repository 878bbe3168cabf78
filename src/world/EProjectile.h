#pragma once

#include <glm/vec2.hpp>

#include "world/EObject.h"

class EPlayer;

// A thrown "Stink": flies in a straight line through tiles, without gravity, until it
// touches the player, whom it hurts once before it is removed, or until it has left the
// level by more than a screen's width or height and is not flying back. It touches her
// where it is drawn: its box is the ink of its picture, so what overlaps her on screen hurts
// her and what does not, does not.
class EProjectile : public EObject {
public:
    // The window's view in world pixels: how far outside the level a cloud may still be.
    static constexpr glm::vec2 ViewMargin{400.f, 320.f};

    // Looks like a stink cloud (in a shown world), centred on `position`.
    explicit EProjectile(World* owner);

    void update(float seconds, const PlayInput& input) override;
    bool isA(int id) const override { return id == TypeProjectile || EObject::isA(id); }
    int typeId() const override { return TypeProjectile; }

    // The cloud's box about its position, world pixels: the ink of its 16 x 16 picture (drawn
    // centred on the position), columns 1 to 14 and rows 5 to 11. A flat cloud: a Hatman in
    // a pit throws it through the floor row, its top two pixels under the feet of Jane
    // walking past, so it passes under her as it always did.
    struct Box {
        float left, top, right, bottom;
    };
    static constexpr Box Extent{-7.f, -3.f, 7.f, 4.f};

    // Whether a cloud at `cloud` touches `player`: its box and hers overlap (edges that
    // only meet do not).
    static bool touches(glm::vec2 cloud, const EPlayer& player);

    glm::vec2 velocity{0.f, 0.f};  // world pixels per second

private:
    bool leftForGood() const;
};
