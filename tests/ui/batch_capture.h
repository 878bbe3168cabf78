#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "render/GHandler.h"

// Runs interface elements against the renderer's CPU side only: the batcher collects
// triangles without batching (so nothing is flushed), the font slot counts as already bound,
// and the draw colour is white, so elements that keep the default white colour make no GL
// call. The renderer is an 800 x 640 layout source.
class BatchCapture : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }

    static void reset() {
        for (auto& list : gHandler.layerElements) list.clear();
        gHandler.keyHooks.clear();
        gHandler.mouseHooks.clear();
        gHandler.deleteQueue.clear();
        gHandler.triangles.clear();
        gHandler.pendingCount = 0;
        gHandler.translation = glm::vec3(0.f);
        gHandler.pivot = glm::vec2(0.f);
        gHandler.batchRotation = 0.f;
        gHandler.basisX = {1.f, 0.f, 0.f};
        gHandler.basisY = {0.f, 1.f, 0.f};
        gHandler.basisZ = {0.f, 0.f, 1.f};
        gHandler.texCoord = glm::vec3(-1.f);
        gHandler.drawColor = glm::vec4(1.f);
        gHandler.batching = false;
        gHandler.boundTextureSlot = 0;
        gHandler.mousePosition = {-100, -100};
        gHandler.width = 800.f;
        gHandler.height = 640.f;
    }

    // Position of corner `corner` (0..2) of triangle `tri`.
    static glm::vec3 at(std::size_t tri, int corner) { return gHandler.triangles.at(tri).v[corner].position; }
    static glm::vec3 uvAt(std::size_t tri, int corner) {
        return gHandler.triangles.at(tri).v[corner].texCoord;
    }
};
