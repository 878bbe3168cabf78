/*
 * Ties an entity's position to its optional look.
 */
#include "world/EObject.h"

#include <cmath>

#include "world/World.h"

EObject::EObject(World* owner, LookKind kind) : world(owner) {
    if (world && world->looks) look = world->looks->make(kind);
}

EObject::~EObject() = default;

void EObject::setPosition(glm::vec2 p) {
    // For p.x = 3.3 the look goes to 7 / 2 = 3.5.
    position = p;
    // std::round takes halves away from zero.
    if (look) look->moveTo({std::round(2.f * p.x) / 2.f, std::round(2.f * p.y) / 2.f});
}
