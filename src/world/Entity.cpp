/*
 * Ends the isA chain and supplies an update that does nothing.
 */
#include "world/Entity.h"

Entity::~Entity() = default;

void Entity::update(float, const PlayInput&) {}

bool Entity::isA(int id) const {
    return id == TypeEntity;
}

int Entity::typeId() const {
    return TypeEntity;
}
