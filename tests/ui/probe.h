#pragma once

#include "render/GHandler.h"
#include "ui/GElement.h"

// A child that records how its parent reaches it.
struct Probe : GElement {
    void draw(GHandler&) override {
        ++draws;
        seenAt = gHandler.batch().translation();
    }
    void drawShape(GHandler&) override { ++shapes; }
    int draws = 0, shapes = 0;
    glm::vec3 seenAt{0.f};
};
