#pragma once

#include <glm/vec2.hpp>

#include "world/Entity.h"
#include "world/GSprite.h"

// An entity with a world position (its centre, in world pixels) and a sprite that follows
// it. The sprite is registered in the world layer of the playing state from construction
// to destruction.
class EObject : public Entity {
public:
    // Registers the sprite with currentPlaying (when there is one).
    EObject();
    // Takes the sprite out of currentPlaying's lists; the sprite then unregisters itself.
    ~EObject() override;

    bool isA(int id) const override { return id == TypeObject || Entity::isA(id); }
    int typeId() const override { return TypeObject; }

    // The sprite goes to p rounded to half pixels: the world is drawn at twice its size,
    // so sprites sit on whole screen pixels while `position` keeps full precision.
    void setPosition(glm::vec2 p);

    glm::vec2 position{0.f, 0.f};
    GSprite sprite;
};
