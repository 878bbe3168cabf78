#include "world/EObject.h"

#include <cmath>

#include "world/World.h"

EObject::EObject(World* owner) : world(owner) {
    if (world) world->showSprite(sprite);
}

EObject::~EObject() {
    if (world) world->hideSprite(sprite);
}

void EObject::setPosition(glm::vec2 p) {
    position = p;
    // std::round takes halves away from zero.
    sprite.position = {std::round(2.f * p.x) / 2.f, std::round(2.f * p.y) / 2.f, 0.f};
}
