// The backdrop behind the level, as the batcher receives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <vector>

#include "scene/GBackdrop.h"
#include "ui/batch_capture.h"
#include "world/LevelGeometry.h"

namespace {

struct Quad {
    glm::vec2 low, high;
    glm::vec4 colour;
    bool textured;
};

class BackdropTest : public BatchCapture {
protected:
    // The quads drawn for `camera`, in drawing order.
    std::vector<Quad> drawn(glm::vec2 camera, bool shown = true) {
        gHandler.batch().clear();
        backdrop.camera = camera;
        backdrop.shown = shown;
        backdrop.draw(gHandler);
        std::vector<Quad> quads;
        const auto& tris = gHandler.batch().triangles();
        for (std::size_t t = 0; t + 1 < tris.size(); t += 2) {
            // Untextured as the shader takes it: u and v both -1.
            const glm::vec3 uv = tris[t].v[0].texCoord;
            Quad q{glm::vec2(1e9f), glm::vec2(-1e9f), tris[t].v[0].color, uv.x > -0.5f || uv.y > -0.5f};
            for (const Triangle* tri : {&tris[t], &tris[t + 1]})
                for (const Vertex& v : tri->v) {
                    q.low = glm::min(q.low, glm::vec2(v.position));
                    q.high = glm::max(q.high, glm::vec2(v.position));
                }
            quads.push_back(q);
        }
        return quads;
    }

    GBackdrop backdrop;
};

// The near hills' colour is the clear; after it nothing is drawn twice but a cloud over the
// sky, and every edge lies on the art's two-pixel grid.
TEST_F(BackdropTest, OneClearQuadThenEachPixelOnceOnTheArtGrid) {
    for (const glm::vec2 camera : {glm::vec2(0.f, 704.f), glm::vec2(1234.f, 300.f), glm::vec2(3696.f, 0.f),
                                   glm::vec2(-500.f, 900.f)}) {
        SCOPED_TRACE(testing::Message() << camera.x << ", " << camera.y);
        const std::vector<Quad> quads = drawn(camera);
        ASSERT_GE(quads.size(), 2u);
        EXPECT_EQ(quads[0].low, glm::vec2(0.f));
        EXPECT_EQ(quads[0].high, glm::vec2(800.f, 640.f));
        EXPECT_EQ(quads[0].colour.a, 1.f);
        std::vector<int> layers(400 * 320, 0);  // quads over each two-pixel cell, the clear aside
        for (std::size_t i = 1; i < quads.size(); ++i) {
            const Quad& q = quads[i];
            EXPECT_FALSE(q.textured);
            EXPECT_EQ(q.colour.a, 1.f);
            for (const float edge : {q.low.x, q.low.y, q.high.x, q.high.y})
                EXPECT_EQ(std::fmod(edge, 2.f), 0.f);
            for (int y = std::max(0, static_cast<int>(q.low.y) / 2);
                 y < std::min(320, static_cast<int>(q.high.y) / 2); ++y)
                for (int x = std::max(0, static_cast<int>(q.low.x) / 2);
                     x < std::min(400, static_cast<int>(q.high.x) / 2); ++x)
                    ++layers[static_cast<std::size_t>(y) * 400 + x];
        }
        // Clouds (the last quads, above the horizon's band at row 192) are the only second layer.
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 400; ++x)
                ASSERT_LE(layers[static_cast<std::size_t>(y) * 400 + x], y < 96 ? 2 : 1)
                    << "pixel " << 2 * x << ", " << 2 * y;
    }
}

// Per column of the window (one design pixel wide), the topmost row of `colour` (-1 where it
// does not show).
std::vector<float> topsOf(const std::vector<Quad>& quads, glm::vec4 colour) {
    std::vector<float> tops(800, -1.f);
    for (const Quad& q : quads)
        if (q.colour == colour)
            for (int x = std::max(0, static_cast<int>(q.low.x));
                 x < std::min(800, static_cast<int>(q.high.x)); ++x)
                if (tops[x] < 0.f || q.low.y < tops[x]) tops[x] = q.low.y;
    return tops;
}

// Per column, where the near hills begin: the lowest row drawn over the clear.
std::vector<float> nearLine(const std::vector<Quad>& quads) {
    std::vector<float> line(800, 0.f);
    for (std::size_t i = 1; i < quads.size(); ++i)
        for (int x = std::max(0, static_cast<int>(quads[i].low.x));
             x < std::min(800, static_cast<int>(quads[i].high.x)); ++x)
            line[x] = std::max(line[x], quads[i].high.y);
    return line;
}

// The layers move with the camera, each at its own fraction of the world's pace (the world
// moves 2 design pixels per world pixel): what shows at x now shows at x - shift.
TEST_F(BackdropTest, HillsMoveSlowerThanTheWorld) {
    const glm::vec2 start(1000.f, 704.f);
    const std::vector<Quad> before = drawn(start);
    struct Case {
        const char* name;
        glm::vec2 move;  // world pixels
    } cases[] = {{"right", {100.f, 0.f}},
                 {"left", {-60.f, 0.f}},
                 {"up", {0.f, -100.f}},
                 {"up and right", {40.f, -100.f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Quad> after = drawn(start + c.move);
        // Design pixels each layer moved: left for a camera going right, down for one going up.
        const glm::vec2 farShift = glm::round(c.move * WorldScale * GBackdrop::FarPace);
        const glm::vec2 nearShift = glm::round(c.move * WorldScale * GBackdrop::NearPace);
        const std::vector<float> farBefore = topsOf(before, GBackdrop::FarColour),
                                 farAfter = topsOf(after, GBackdrop::FarColour);
        const std::vector<float> nearBefore = nearLine(before), nearAfter = nearLine(after);
        int farCompared = 0;
        for (int x = 0; x < 800; ++x) {
            const int from = x + static_cast<int>(farShift.x);
            if (from < 0 || from >= 800) continue;
            // Where the distant hills show in both frames (the near ones hide them in places).
            if (farBefore[from] > GBackdrop::HorizonTop && farAfter[x] >= 0.f && farBefore[from] >= 0.f &&
                farAfter[x] < nearAfter[x] && farBefore[from] - farShift.y < nearBefore[from]) {
                EXPECT_EQ(farAfter[x], farBefore[from] - farShift.y) << "x " << x;
                ++farCompared;
            }
            const int nearFrom = x + static_cast<int>(nearShift.x);
            if (nearFrom >= 0 && nearFrom < 800) {
                EXPECT_EQ(nearAfter[x], std::min(640.f, nearBefore[nearFrom] - nearShift.y)) << "x " << x;
            }
        }
        EXPECT_GT(farCompared, 100);
    }
}

// Switched off, the backdrop is the flat colour alone: one quad, the frame's clear.
TEST_F(BackdropTest, OffShowsTheFlatColourAlone) {
    backdrop.flat = {0.9f, 0.9f, 0.8f, 1.f};
    const std::vector<Quad> quads = drawn({500.f, 300.f}, false);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].colour, backdrop.flat);
    EXPECT_EQ(quads[0].high, glm::vec2(800.f, 640.f));
}

}  // namespace
