#pragma once

#include <glm/vec2.hpp>
#include <memory>

#include "world/Entity.h"
#include "world/EntityLook.h"

class World;

// An entity with a world position (its centre, in world pixels) and, in a world somebody
// shows, a look that follows it from construction to destruction.
class EObject : public Entity {
public:
    // `owner` (may be null: an entity of no world) owns the entity once spawned into it and
    // must outlive it. The look, of `kind`, comes from the owner's factory when it has one.
    explicit EObject(World* owner, LookKind kind = LookKind::Plain);
    ~EObject() override;

    bool isA(int id) const override { return id == TypeObject || Entity::isA(id); }
    int typeId() const override { return TypeObject; }

    // The look goes to p rounded to half pixels: the world is drawn at twice its size, so
    // looks sit on whole screen pixels while `position` keeps full precision.
    void setPosition(glm::vec2 p);

    glm::vec2 position{0.f, 0.f};
    std::unique_ptr<EntityLook> look;  // null in a world nobody shows
    World* const world;                // what the entity looks up tiles in, spawns into and retires from
};
