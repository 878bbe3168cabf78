// The backdrop behind the level, as the batcher receives it and as it is drawn.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <vector>

#include "gl_fixture.h"
#include "scene/GBackdrop.h"
#include "ui/batch_capture.h"
#include "world/LevelGeometry.h"
#include "world/TileGrid.h"

namespace {

struct Quad {
    glm::vec2 low, high;
    glm::vec4 colour;
    bool textured;
};

// The quads `backdrop` emits, in drawing order (outside a frame: as the batcher takes them).
std::vector<Quad> quadsOf(GBackdrop& backdrop) {
    gHandler.batch().clear();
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
    gHandler.batch().clear();
    return quads;
}

// Per column of the window, the top row of `colour` (-1 where it does not show).
std::vector<float> topsOf(const std::vector<Quad>& quads, glm::vec4 colour) {
    std::vector<float> tops(800, -1.f);
    for (const Quad& q : quads)
        if (q.colour == colour)
            for (int x = std::max(0, static_cast<int>(q.low.x));
                 x < std::min(800, static_cast<int>(q.high.x)); ++x)
                if (tops[x] < 0.f || q.low.y < tops[x]) tops[x] = q.low.y;
    return tops;
}

// Per column, the lowest row of `colour` (-1 where it does not show).
std::vector<float> bottomsOf(const std::vector<Quad>& quads, glm::vec4 colour) {
    std::vector<float> bottoms(800, -1.f);
    for (const Quad& q : quads)
        if (q.colour == colour)
            for (int x = std::max(0, static_cast<int>(q.low.x));
                 x < std::min(800, static_cast<int>(q.high.x)); ++x)
                bottoms[x] = std::max(bottoms[x], q.high.y);
    return bottoms;
}

// A level floor at `row` under the whole view, but for a pit of columns 4 to 6.
TileGrid groundAt(int row) {
    TileGrid grid;
    grid.resize(LevelColumns, LevelRows);
    for (std::uint8_t& t : grid.tiles) t = TileEmpty;
    for (int y = row; y < static_cast<int>(LevelRows); ++y)
        for (int x = 0; x < 40; ++x)
            if (x < 4 || x > 6) grid.setTile(x, y, y == row ? TileFloor : TileWall);
    return grid;
}

using BackdropTest = BatchCapture;

// The sky's colour is the clear; then opaque, untextured quads on the art's two-pixel grid,
// none covering a whole 64-pixel tile of the window (llvmpipe has crashed shading those), the
// hills' never over each other.
TEST_F(BackdropTest, OneClearQuadThenOpaqueQuadsOnTheArtGridAndNoWholeTile) {
    const TileGrid ground = groundAt(58);
    for (const glm::vec2 camera : {glm::vec2(0.f, 704.f), glm::vec2(1234.f, 300.f), glm::vec2(3696.f, 0.f),
                                   glm::vec2(-500.f, 900.f)}) {
        for (const TileGrid* tiles : {&ground, static_cast<const TileGrid*>(nullptr)}) {
            SCOPED_TRACE(testing::Message() << camera.x << ", " << camera.y << (tiles ? " over ground" : ""));
            GBackdrop backdrop;
            backdrop.camera = camera;
            backdrop.ground = tiles;
            const std::vector<Quad> quads = quadsOf(backdrop);
            ASSERT_GE(quads.size(), 2u);
            EXPECT_EQ(quads[0].low, glm::vec2(0.f));
            EXPECT_EQ(quads[0].high, glm::vec2(800.f, 640.f));
            EXPECT_EQ(quads[0].colour, GBackdrop::SkyColour);
            std::vector<int> hills(400 * 320, 0);  // hill quads over each two-pixel cell
            for (std::size_t i = 1; i < quads.size(); ++i) {
                const Quad& q = quads[i];
                EXPECT_FALSE(q.textured);
                EXPECT_EQ(q.colour.a, 1.f);
                for (const float edge : {q.low.x, q.low.y, q.high.x, q.high.y})
                    EXPECT_EQ(std::fmod(edge, 2.f), 0.f);
                const bool wholeTile = std::ceil(q.low.x / 64.f) * 64.f + 64.f <= q.high.x &&
                                       std::ceil(q.low.y / 64.f) * 64.f + 64.f <= q.high.y;
                EXPECT_FALSE(wholeTile)
                    << q.low.x << ", " << q.low.y << " to " << q.high.x << ", " << q.high.y;
                if (q.colour != GBackdrop::FarColour && q.colour != GBackdrop::NearColour) continue;
                for (int y = std::max(0, static_cast<int>(q.low.y) / 2);
                     y < std::min(320, static_cast<int>(q.high.y) / 2); ++y)
                    for (int x = std::max(0, static_cast<int>(q.low.x) / 2);
                         x < std::min(400, static_cast<int>(q.high.x) / 2); ++x)
                        ASSERT_EQ(++hills[static_cast<std::size_t>(y) * 400 + x], 1)
                            << "pixel " << 2 * x << ", " << 2 * y;
            }
        }
    }
}

// The hills move with the camera, each range at its own fraction of the world's pace (the
// world moves 2 design pixels per world pixel): what shows at x now shows at x - shift.
TEST_F(BackdropTest, HillsMoveSlowerThanTheWorld) {
    const glm::vec2 start(1000.f, 704.f);
    GBackdrop backdrop;
    backdrop.camera = start;
    const std::vector<Quad> before = quadsOf(backdrop);
    struct Case {
        const char* name;
        glm::vec2 move;  // world pixels
    } cases[] = {{"right", {100.f, 0.f}},
                 {"left", {-60.f, 0.f}},
                 {"up", {0.f, -100.f}},
                 {"up and right", {40.f, -100.f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backdrop.camera = start + c.move;
        const std::vector<Quad> after = quadsOf(backdrop);
        int compared = 0;
        for (const auto& [colour, pace] : {std::pair{GBackdrop::NearColour, GBackdrop::NearPace},
                                           std::pair{GBackdrop::FarColour, GBackdrop::FarPace}}) {
            // Design pixels the range moved: left for a camera going right, down for one going up.
            const glm::vec2 shift = glm::round(c.move * WorldScale * pace);
            const std::vector<float> was = topsOf(before, colour), now = topsOf(after, colour);
            for (int x = 0; x < 800; ++x) {
                const int from = x + static_cast<int>(shift.x);
                if (from < 0 || from >= 800 || was[from] < 0.f || now[x] < 0.f) continue;
                // Where the near range shows now and before, its top moved; the distant range
                // shows only over the near one, so it is compared where its top is its own.
                EXPECT_EQ(now[x], was[from] - shift.y) << "x " << x;
                ++compared;
            }
        }
        EXPECT_GT(compared, 400);
    }
}

// Over solid ground the hills stop at its top; over a pit they go on to the window's bottom.
TEST_F(BackdropTest, HillsStopWhereTheSolidGroundBegins) {
    const TileGrid ground = groundAt(58);  // its top at y 928 world pixels
    GBackdrop backdrop;
    backdrop.ground = &ground;
    backdrop.camera = {0.f, 704.f};  // the ground's top at (928 - 704) x 2 = 448 in the window
    const std::vector<Quad> quads = quadsOf(backdrop);
    const std::vector<float> near = bottomsOf(quads, GBackdrop::NearColour);
    for (int x = 0; x < 800; ++x) {
        const bool pit = x >= 4 * 32 && x < 7 * 32;
        if (near[x] < 0.f) continue;  // the near hills end higher
        EXPECT_EQ(near[x], pit ? 640.f : 448.f) << "x " << x;
    }
    // Nothing of the backdrop under the ground but in the pit.
    for (const Quad& q : quads) {
        if (&q != &quads[0] && q.high.y > 448.f) {
            EXPECT_TRUE(q.low.x >= 128.f && q.high.x <= 224.f);
        }
    }
}

// Switched off, the backdrop is the flat colour alone: one quad, the frame's clear.
TEST_F(BackdropTest, OffShowsTheFlatColourAlone) {
    GBackdrop backdrop;
    backdrop.flat = {0.9f, 0.9f, 0.8f, 1.f};
    backdrop.shown = false;
    const std::vector<Quad> quads = quadsOf(backdrop);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].colour, backdrop.flat);
    EXPECT_EQ(quads[0].high, glm::vec2(800.f, 640.f));
}

// Drawn opaque, without blending or multisampling, it looks exactly as its quads drawn the
// plain way, blended and multisampled.
using BackdropGL = GLFixture;

TEST_F(BackdropGL, LooksAsItsQuadsDrawnPlainly) {
    struct Replay : GElement {
        std::vector<Triangle> triangles;
        void draw(GHandler& handler) override {
            for (const Triangle& t : triangles)
                for (const Vertex& v : t.v) {
                    handler.setDrawColor(v.color.r, v.color.g, v.color.b, v.color.a);
                    handler.setTexCoord(v.texCoord.x, v.texCoord.y, v.texCoord.z);
                    handler.addVertex(v.position.x, v.position.y, v.position.z);
                }
        }
    };
    const auto window = [] {
        std::vector<unsigned char> pixels(800 * 640 * 4);
        glReadPixels(0, 0, 800, 640, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    };
    const TileGrid ground = groundAt(58);
    for (const glm::vec2 camera : {glm::vec2(0.f, 704.f), glm::vec2(777.f, 500.f)}) {
        SCOPED_TRACE(camera.x);
        GBackdrop backdrop;
        backdrop.ground = &ground;
        backdrop.camera = camera;
        gHandler.registerElement(&backdrop, 2);
        renderFrame();
        const std::vector<unsigned char> drawn = window();
        gHandler.removeElement(&backdrop);

        Replay plain;
        gHandler.batch().clear();
        backdrop.draw(gHandler);  // outside a frame: the quads alone
        plain.triangles = gHandler.batch().triangles();
        gHandler.batch().clear();
        gHandler.registerElement(&plain, 2);
        renderFrame();
        const std::vector<unsigned char> replayed = window();
        gHandler.removeElement(&plain);
        std::size_t differing = 0;
        for (std::size_t i = 0; i < drawn.size(); i += 4)
            differing += !std::equal(drawn.begin() + i, drawn.begin() + i + 4, replayed.begin() + i);
        EXPECT_EQ(differing, 0u);
    }
}

}  // namespace
