#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "render/GHandler.h"
#include "renderer_reset.h"

// Runs interface elements against the renderer's CPU side only: the batcher collects
// triangles without batching (so nothing is flushed), the font slot counts as already bound,
// and the draw colour is white, so elements that keep the default white colour make no GL
// call. The renderer is an 800 x 640 layout source.
class BatchCapture : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }

    static void reset() { resetRenderer(); }

    // Position of corner `corner` (0..2) of triangle `tri`.
    static glm::vec3 at(std::size_t tri, int corner) {
        return gHandler.batch().triangles().at(tri).v[corner].position;
    }
    static glm::vec3 uvAt(std::size_t tri, int corner) {
        return gHandler.batch().triangles().at(tri).v[corner].texCoord;
    }
};
