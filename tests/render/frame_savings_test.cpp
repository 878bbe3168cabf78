// What the frame leaves out or does once must not change a pixel or a click.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "gl_fixture.h"
#include "quad_element.h"
#include "render/GHandler.h"
#include "world/GTileMap.h"

namespace {

using FrameSavingsTest = GLFixture;

TEST_F(FrameSavingsTest, AnAlphaZeroElementChangesNoPixelAndIsStillClicked) {
    QuadElement red(100, 100, 200, 100);
    red.setColour(1, 0, 0, 1);
    QuadElement veil(0, 0, 800, 640);  // like the pause overlay while not paused
    veil.setColour(0, 0, 0, 0);
    gHandler.registerElement(&red, 0);
    gHandler.registerElement(&veil, 3);
    const long before = gHandler.drawCallCount();
    renderFrame();
    EXPECT_EQ(gHandler.drawCallCount() - before, 1);  // the veil's layer had nothing to draw
    EXPECT_EQ(readPixel(150, 120), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(readPixel(50, 50), glm::u8vec4(0, 0, 0, 0));

    gHandler.handleMouseButton(150, 120, false, true);
    EXPECT_EQ(veil.clicks, 1);
    EXPECT_EQ(red.clicks, 0);
}

TEST_F(FrameSavingsTest, OnlyAnOpaqueUntexturedQuadOverTheWholeWindowBecomesTheClear) {
    struct Case {
        const char* name;
        glm::vec4 area;  // x, y, w, h in window pixels
        glm::vec4 colour;
        bool becomesClear;
        glm::u8vec4 inside;  // window pixel (10, 10)
        glm::u8vec4 corner;  // window pixel (799, 639)
    };
    const glm::vec4 theme(236 / 255.f, 238 / 255.f, 209 / 255.f, 1.f);
    const Case cases[] = {
        {"whole window", {0, 0, 800, 640}, theme, true, {236, 238, 209, 255}, {236, 238, 209, 255}},
        {"larger than the window",
         {-10, -10, 900, 700},
         theme,
         true,
         {236, 238, 209, 255},
         {236, 238, 209, 255}},
        {"one pixel short", {0, 0, 800, 639}, theme, false, {236, 238, 209, 255}, {0, 0, 0, 0}},
        {"half transparent",
         {0, 0, 800, 640},
         {1, 1, 1, 0.5f},
         false,
         {128, 128, 128, 64},
         {128, 128, 128, 64}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuadElement background(c.area.x, c.area.y, c.area.z, c.area.w);
        background.setColour(c.colour.r, c.colour.g, c.colour.b, c.colour.a);
        QuadElement blue(250, 150, 100, 100);
        blue.setColour(0, 0, 1, 1);
        gHandler.registerElement(&background, 2);
        gHandler.registerElement(&blue, 3);
        const long before = gHandler.drawCallCount();
        renderFrame();
        EXPECT_EQ(gHandler.drawCallCount() - before, c.becomesClear ? 1 : 2);
        EXPECT_EQ(readPixel(10, 10), c.inside);
        EXPECT_EQ(readPixel(799, 639), c.corner);
        EXPECT_EQ(readPixel(300, 200), glm::u8vec4(0, 0, 255, 255));
    }
}

TEST_F(FrameSavingsTest, DepthWrittenInOneLayerIsClearedBeforeTheNext) {
    // Both layers test depth; the near quad of layer 0 would hide layer 1's far one if its
    // depth were left standing.
    struct Deep : QuadElement {
        Deep(float depth) : QuadElement(100, 100, 100, 100), z(depth) {}
        void drawShape(GHandler&) override {
            gHandler.translate(0.f, 0.f, z);
            QuadElement::drawShape(gHandler);
            gHandler.translate(0.f, 0.f, -z);
        }
        float z;
    };
    Deep nearQuad(50.f), farQuad(-50.f);
    nearQuad.setColour(1, 0, 0, 1);
    farQuad.setColour(0, 1, 0, 1);
    gHandler.layer(0).depthTest = gHandler.layer(1).depthTest = true;
    gHandler.registerElement(&nearQuad, 0);
    gHandler.registerElement(&farQuad, 1);
    renderFrame();
    EXPECT_EQ(readPixel(150, 150), glm::u8vec4(0, 255, 0, 255));
    gHandler.layer(1).clearDepth = false;
    renderFrame();
    EXPECT_EQ(readPixel(150, 150), glm::u8vec4(255, 0, 0, 255));
    gHandler.layer(0).depthTest = gHandler.layer(1).depthTest = false;
    gHandler.layer(1).clearDepth = true;
}

TEST_F(FrameSavingsTest, OffScreenTargetsWaitForAPostProcessedLayer) {
    EXPECT_EQ(gHandler.postFrameBuffer(), 0u);
    EXPECT_EQ(gHandler.postColorTexture(), 0u);
    renderFrame();
    EXPECT_EQ(gHandler.postColorTexture(), 0u);

    QuadElement quad(0, 0, 10, 10);
    gHandler.registerElement(&quad, 2);
    gHandler.layer(2).postProcess = true;
    renderFrame();
    gHandler.layer(2).postProcess = false;
    ASSERT_NE(gHandler.postColorTexture(), 0u);
    testing::internal::CaptureStdout();
    gHandler.resize(400, 300);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "400 300\n");
    GLint w = 0, h = 0;
    glBindTexture(GL_TEXTURE_2D, gHandler.postColorTexture());
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    EXPECT_EQ(w, 1600);
    EXPECT_EQ(h, 1200);
    gHandler.resize(800, 640);
}

TEST_F(FrameSavingsTest, TheTileMapEmitsOnlyRunsThatReachTheWindow) {
    // A checkerboard of two untextured kinds: no two neighbours merge, so every cell is a run.
    GTileMap map;
    map.resize(256, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 256; ++x) map.setTile(x, y, static_cast<std::uint8_t>((x + y) % 2));
    map.tileSprites.reserve(2);
    for (glm::vec4 colour : {glm::vec4(1, 0, 0, 1), glm::vec4(0, 0, 1, 1)}) {
        GSprite& sprite = map.tileSprites.emplace_back();  // a copy would drop the colour
        sprite.texSlot = -1;
        sprite.width = sprite.height = 16.f;
        sprite.setColour(colour.r, colour.g, colour.b, colour.a);
    }
    gHandler.layer(3).scale = 2.f;
    const glm::vec2 camera(1000.f, 300.f);  // world pixels; the window shows 400 x 320
    gHandler.layer(3).view = glm::translate(glm::mat4(1.f), glm::vec3(-camera, 0.f));
    gHandler.registerElement(&map, 3);

    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_PRIMITIVES_GENERATED, query);
    renderFrame();
    glEndQuery(GL_PRIMITIVES_GENERATED);
    GLuint triangles = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &triangles);
    glDeleteQueries(1, &query);
    gHandler.layer(3) = gHandler.layer(0);
    gHandler.layer(3).scale = 1.f;

    EXPECT_LE(triangles, 2u * (400 / 16 + 3) * (320 / 16 + 3));
    // Every window pixel still shows its cell's colour, edges included.
    for (glm::ivec2 p : {glm::ivec2(0, 0), glm::ivec2(799, 0), glm::ivec2(0, 639), glm::ivec2(799, 639),
                         glm::ivec2(401, 333)}) {
        const glm::ivec2 cell = (glm::ivec2(camera) + p / 2) / 16;
        const bool red = (cell.x + cell.y) % 2 == 0;
        EXPECT_EQ(readPixel(p.x, p.y), red ? glm::u8vec4(255, 0, 0, 255) : glm::u8vec4(0, 0, 255, 255))
            << p.x << ", " << p.y;
    }
}

}  // namespace
