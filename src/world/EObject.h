#pragma once

#include <glm/vec2.hpp>

#include "world/Entity.h"
#include "world/GSprite.h"

class World;

// An entity with a world position (its centre, in world pixels) and a sprite that follows
// it. The sprite is shown by its world from construction to destruction.
class EObject : public Entity {
public:
    // `owner` (may be null: an entity of no world) owns the entity once spawned into it and
    // must outlive it.
    explicit EObject(World* owner);
    // Takes the sprite out of the world's drawing; the sprite then unregisters itself.
    ~EObject() override;

    bool isA(int id) const override { return id == TypeObject || Entity::isA(id); }
    int typeId() const override { return TypeObject; }

    // The sprite goes to p rounded to half pixels: the world is drawn at twice its size,
    // so sprites sit on whole screen pixels while `position` keeps full precision.
    void setPosition(glm::vec2 p);

    glm::vec2 position{0.f, 0.f};
    GSprite sprite;
    World* const world;  // what the entity looks up tiles in, spawns into and retires from
};
