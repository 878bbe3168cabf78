#pragma once

#include <glm/glm.hpp>

#include "ui/GElement.h"

// A group element that moves by `velocity` every frame it is drawn.
class GVelocity : public GElement {
public:
    GVelocity() = default;

    // position += velocity, then the base's draw (the children at the new position).
    void draw(GHandler& handler) override;

    glm::vec3 velocity{0.f, 0.f, 0.f};  // layer units per frame
};
