#include "world/EObject.h"

#include <cmath>

#include "app/GamePlaying.h"

EObject::EObject() {
    if (currentPlaying) currentPlaying->addBorrowedElement(&sprite, 3, true);
}

EObject::~EObject() {
    if (currentPlaying) currentPlaying->removeElement(&sprite);
}

void EObject::setPosition(glm::vec2 p) {
    position = p;
    // std::round takes halves away from zero.
    sprite.position = {std::round(2.f * p.x) / 2.f, std::round(2.f * p.y) / 2.f, 0.f};
}
