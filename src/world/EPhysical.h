#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

#include "world/EObject.h"

// Whether a tile kind stops movement: everything but "Spike", "Win", "Checkpoint" and empty
// (which is also what the world answers outside the map).
bool isSolid(std::uint8_t kind);

// An object with a box, a velocity, gravity, friction and collision against the 16-pixel
// tile grid. Collision is resolved before the move, against where the previous step left
// the box: a step may carry it into a solid cell, and the next step pushes it out.
class EPhysical : public EObject {
public:
    static constexpr float Gravity = 100.f;  // world pixels per second squared, downwards

    explicit EPhysical(World* owner, LookKind kind = LookKind::Plain) : EObject(owner, kind) {}

    // One step of physics (simulate); a body asks nothing of the player's input.
    void update(float seconds, const PlayInput& input) override;
    // Gravity, the four sides' collisions (up, left, right, down), friction, drag, move.
    void simulate(float seconds);
    bool isA(int id) const override { return id == TypePhysical || EObject::isA(id); }
    int typeId() const override { return TypePhysical; }
    // A side of the box touches a non-solid cell; kind is the tile byte as signed
    // (empty arrives as -1). Cell coordinates are whole cells.
    virtual void onTileContact(int cellX, int cellY, std::int8_t kind) {
        (void)cellX;
        (void)cellY;
        (void)kind;
    }

    // Collision of the side facing `direction` (a unit axis) with the grid: when one of
    // its three probes finds a solid cell, snaps the box's edges to the grid, stops the
    // motion into the wall and answers true. Otherwise, unless probeOnly, reports the
    // cells the side touches through onTileContact.
    bool collide(glm::vec2 direction, bool probeOnly);
    bool isOnGround() { return collide({0.f, 1.f}, true); }
    // The tile kind under a world point: the world's tile, or empty without a world.
    // A body moving through another grid (the route search) answers from that grid.
    virtual std::uint8_t tileAt(glm::vec2 point) const;

    // Half extents in world pixels: the box reaches size.x left and right of `position`
    // and size.y up and down. The snapping assumes multiples of 8.
    glm::vec2 size{1.f, 1.f};
    glm::vec2 velocity{0.f, 0.f};  // world pixels per second
};
