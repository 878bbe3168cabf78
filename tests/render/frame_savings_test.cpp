// What the frame leaves out or does once must not change a pixel or a click.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <vector>

#include "gl_fixture.h"
#include "quad_element.h"
#include "render/GHandler.h"
#include "scene/GTileMap.h"

namespace {

using FrameSavingsTest = GLFixture;

// The veil covers the whole window on layer 3, above the red quad on layer 0. If its zero alpha
// were drawn as anything, or counted as a batch, the pixel checks or the draw count would show it.
TEST_F(FrameSavingsTest, AnAlphaZeroElementChangesNoPixelAndIsStillClicked) {
    QuadElement red(100, 100, 200, 100);
    red.setColour(1, 0, 0, 1);
    QuadElement veil(0, 0, 800, 640);  // like the pause overlay while not paused
    veil.setColour(0, 0, 0, 0);
    gHandler.registerElement(&red, 0);
    gHandler.registerElement(&veil, 3);
    const long before = gHandler.drawCallCount;
    renderFrame();
    EXPECT_EQ(gHandler.drawCallCount - before, 1);  // the veil's layer had nothing to draw
    EXPECT_EQ(readPixel(150, 120), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(readPixel(50, 50), glm::u8vec4(0, 0, 0, 0));

    // Leaving the veil out of the frame must not leave it out of picking: it is still the topmost
    // element at (150, 120), so it takes the press and the red quad below hears nothing.
    gHandler.handleMouseButton(150, 120, false, true);
    EXPECT_EQ(veil.clicks, 1);
    EXPECT_EQ(red.clicks, 0);
}

// An opaque full-window quad costs no draw call when its colour can be the clear colour instead.
// Each near miss in the table must still be drawn as geometry, because clearing with it would give
// wrong pixels at the edge or lose the blending.
TEST_F(FrameSavingsTest, OnlyAnOpaqueUntexturedQuadOverTheWholeWindowBecomesTheClear) {
    struct Case {
        const char* name;
        glm::vec4 area;  // x, y, w, h in window pixels
        glm::vec4 colour;
        bool becomesClear;
        glm::u8vec4 inside;  // window pixel (10, 10)
        glm::u8vec4 corner;  // window pixel (799, 639)
    };
    // Written as n / 255 so that the 8-bit pixels read back as exactly 236, 238 and 209.
    const glm::vec4 theme(236 / 255.f, 238 / 255.f, 209 / 255.f, 1.f);
    // The one-pixel-short quad ends at row 638, so the corner pixel at row 639 keeps the empty
    // clear. The half transparent white is blended over zero with its own alpha in every channel:
    // colour 1 * 0.5 gives 128, alpha 0.5 * 0.5 = 0.25 gives 64.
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
        // One ordinary quad above the background, so that each case has one draw call that must
        // stay. It covers x 250 to 350 and y 150 to 250, well away from the two background pixels.
        QuadElement blue(250, 150, 100, 100);
        blue.setColour(0, 0, 1, 1);
        gHandler.registerElement(&background, 2);
        gHandler.registerElement(&blue, 3);
        const long before = gHandler.drawCallCount;
        renderFrame();
        // The counter keeps running from frame to frame, so only the difference counts: blue alone
        // is 1, background and blue are 2.
        EXPECT_EQ(gHandler.drawCallCount - before, c.becomesClear ? 1 : 2);
        EXPECT_EQ(readPixel(10, 10), c.inside);
        EXPECT_EQ(readPixel(799, 639), c.corner);
        EXPECT_EQ(readPixel(300, 200), glm::u8vec4(0, 0, 255, 255));
    }
}

TEST_F(FrameSavingsTest, DepthIsClearWhereverALayerTestsIt) {
    // A near red quad (z 50) and a far green one (z -50) over the same pixels: the far one
    // shows only where the near one's depth is not standing.
    struct Deep : QuadElement {
        Deep(float depth) : QuadElement(100, 100, 100, 100), z(depth) {}
        // The shift is undone after the shape is drawn, since the handler's transform would
        // otherwise carry over to whatever is drawn next.
        void drawShape(GHandler& handler) override {
            handler.translate(0.f, 0.f, z);
            QuadElement::drawShape(handler);
            handler.translate(0.f, 0.f, -z);
        }
        float z;
    };
    // Each row picks one place where the near quad's depth could have been written, and says
    // whether layer 1 clears depth before the far quad is tested.
    struct Case {
        const char* name;
        bool nearInFrame;        // the near quad is drawn in layer 0 of the checked frame
        bool nearFrameBefore;    // ... or in the frame before it only
        bool nearClickedBefore;  // ... or in a click's pick pass before it only
        bool farClearsDepth;     // layer 1's clearDepth
        glm::u8vec4 seen;
    };
    const glm::u8vec4 red(255, 0, 0, 255), green(0, 255, 0, 255);
    // In the second row layer 1 is drawn later but its quad lies farther away and fails the depth
    // test, so red stays. In the last two rows layer 1 does not clear for itself, so green shows
    // that depth from the earlier frame or click was gone by then.
    const Case cases[] = {
        {"layer 1 clears what layer 0 wrote", true, false, false, true, green},
        {"layer 1 keeps what layer 0 wrote", true, false, false, false, red},
        {"the frame before wrote depth", false, true, false, false, green},
        {"a click before wrote depth", false, false, true, false, green},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Deep nearQuad(50.f), farQuad(-50.f);
        nearQuad.setColour(1, 0, 0, 1);
        farQuad.setColour(0, 1, 0, 1);
        gHandler.layer(0).depthTest = gHandler.layer(1).depthTest = true;
        gHandler.layer(1).clearDepth = c.farClearsDepth;
        gHandler.registerElement(&nearQuad, 0);
        // These passes must run before the far quad is registered, so that the near quad alone can
        // have left depth behind.
        if (c.nearFrameBefore) renderFrame();
        if (c.nearClickedBefore) gHandler.handleMouseButton(150, 150, false, true);
        gHandler.registerElement(&farQuad, 1);
        // The near quad stays registered and is only hidden, so in the last two rows nothing in
        // the checked frame writes nearer depth.
        nearQuad.visible = c.nearInFrame;
        renderFrame();
        EXPECT_EQ(readPixel(150, 150), c.seen);
        // Both quads are locals of this pass and the layers are shared by the cases, so the
        // elements are taken out and the flags set back before the next row.
        gHandler.removeElement(&nearQuad);
        gHandler.removeElement(&farQuad);
        gHandler.layer(0).depthTest = gHandler.layer(1).depthTest = false;
        gHandler.layer(1).clearDepth = true;
    }
}

TEST_F(FrameSavingsTest, OffScreenTargetsWaitForAPostProcessedLayer) {
    // Zero is no OpenGL object, so these checks show that neither target has been created, and the
    // one after the plain frame that drawing alone does not create the texture either.
    EXPECT_EQ(gHandler.postFrameBuffer(), 0u);
    EXPECT_EQ(gHandler.postColorTexture(), 0u);
    renderFrame();
    EXPECT_EQ(gHandler.postColorTexture(), 0u);

    QuadElement quad(0, 0, 10, 10);
    gHandler.registerElement(&quad, 2);
    // One frame with a post-processed layer is enough to create the targets. They stay when the
    // flag is turned off again, and the resize below has to follow them.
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
    // The target is four times the window in each direction: 400 * 4 = 1600 and 300 * 4 = 1200.
    EXPECT_EQ(w, 1600);
    EXPECT_EQ(h, 1200);
    // Back to 800 x 640, the window size the pixel positions in these tests count on.
    gHandler.resize(800, 640);
}

// Counts the triangles of a frame to show that cells outside the window are skipped, then checks
// pixels at the corners and near the middle to show that none too many were.
TEST_F(FrameSavingsTest, TheTileMapEmitsOnlyRunsThatReachTheWindow) {
    // A checkerboard of two untextured kinds: no two neighbours merge, so every cell is a run.
    TileGrid grid;
    GTileMap map(grid);
    grid.resize(256, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 256; ++x) grid.setTile(x, y, static_cast<std::uint8_t>((x + y) % 2));
    // Room for both sprites up front: without it the second emplace_back could reallocate and move
    // the first one to new storage, which is no place to rely on its colour surviving.
    map.tileSprites.reserve(2);
    for (glm::vec4 colour : {glm::vec4(1, 0, 0, 1), glm::vec4(0, 0, 1, 1)}) {
        GSprite& sprite = map.tileSprites.emplace_back();  // a copy would drop the colour
        sprite.texSlot = -1;
        sprite.width = sprite.height = 16.f;
        sprite.setColour(colour.r, colour.g, colour.b, colour.a);
    }
    gHandler.layer(3).scale = 2.f;
    // At scale 2 the 800 x 640 window spans 400 x 320 units. The camera starts in the middle of a
    // cell, 1000 / 16 = 62.5 across and 300 / 16 = 18.75 down, so cells are cut at the window's
    // edges.
    const glm::vec2 camera(1000.f, 300.f);  // world pixels; the window shows 400 x 320
    gHandler.layer(3).view = glm::translate(glm::mat4(1.f), glm::vec3(-camera, 0.f));
    gHandler.registerElement(&map, 3);

    GLuint query = 0;
    glGenQueries(1, &query);
    // The query counts the primitives the GL receives between begin and end, whether or not they
    // end up on screen, so off-screen runs would be counted as well.
    glBeginQuery(GL_PRIMITIVES_GENERATED, query);
    renderFrame();
    glEndQuery(GL_PRIMITIVES_GENERATED);
    GLuint triangles = 0;
    // Asking for the result waits until the GL has finished counting.
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &triangles);
    glDeleteQueries(1, &query);
    // Gives layer 3 the settings of layer 0, which this test has not touched, so that the camera
    // does not reach later tests. The pixels read below are those of the frame already drawn.
    gHandler.layer(3) = gHandler.layer(0);
    gHandler.layer(3).scale = 1.f;

    // Two triangles per cell, with three spare cells in each direction for cut edges: 2 * 28 * 23
    // = 1288. The window touches 26 x 21 cells, which need 1092; the whole map would give 32768.
    EXPECT_LE(triangles, 2u * (400 / 16 + 3) * (320 / 16 + 3));
    // Every window pixel still shows its cell's colour, edges included.
    for (glm::ivec2 p : {glm::ivec2(0, 0), glm::ivec2(799, 0), glm::ivec2(0, 639), glm::ivec2(799, 639),
                         glm::ivec2(401, 333)}) {
        // Window pixel to cell, halving for the scale first. For (401, 333): p / 2 = (200, 166),
        // plus the camera (1200, 466), over 16 is cell (75, 29); the sum 104 is even, so kind 0,
        // red.
        const glm::ivec2 cell = (glm::ivec2(camera) + p / 2) / 16;
        const bool red = (cell.x + cell.y) % 2 == 0;
        EXPECT_EQ(readPixel(p.x, p.y), red ? glm::u8vec4(255, 0, 0, 255) : glm::u8vec4(0, 0, 255, 255))
            << p.x << ", " << p.y;
    }
}

TEST_F(FrameSavingsTest, WholePixelsAreToldFromTheLayerAndThePlacement) {
    struct Case {
        const char* name;
        float scale;
        glm::vec2 camera;  // the layer's view moves by minus this
        glm::vec2 offset;  // the element's own translation
        float angle;
        bool perspective;
        glm::vec2 unit;
        bool whole;
    };
    const Case cases[] = {
        {"scale 1", 1.f, {0, 0}, {0, 0}, 0.f, false, {1, 1}, true},
        {"scale 2, moved by whole units", 2.f, {-3, 5}, {7, 0}, 0.f, false, {1, 1}, true},
        {"camera half a pixel off", 2.f, {0.25f, 0}, {0, 0}, 0.f, false, {1, 1}, false},
        {"element half a pixel off", 1.f, {0, 0}, {0, 0.5f}, 0.f, false, {1, 1}, false},
        {"a unit of one and a half pixels", 1.5f, {0, 0}, {0, 0}, 0.f, false, {1, 1}, false},
        {"a unit of three pixels", 1.5f, {0, 0}, {0, 0}, 0.f, false, {2, 2}, true},
        {"half a pixel per unit", 0.5f, {0, 0}, {0, 0}, 0.f, false, {1, 1}, false},
        {"rotated", 1.f, {0, 0}, {0, 0}, 0.5f, false, {1, 1}, false},
        {"perspective", 1.f, {0, 0}, {0, 0}, 0.f, true, {1, 1}, false},
    };
    // Draws nothing: it asks the question while its own translation and rotation are in force,
    // then undoes them in reverse order so the handler's transform is as it was.
    struct Probe : GElement {
        void draw(GHandler& handler) override {
            handler.translate(offset.x, offset.y, 0.f);
            handler.rotate(angle);
            whole = handler.onWholePixels(unit);
            handler.rotate(-angle);
            handler.translate(-offset.x, -offset.y, 0.f);
        }
        glm::vec2 offset{0.f}, unit{1.f};
        float angle = 0.f;
        bool whole = false;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe probe;
        probe.offset = c.offset;
        probe.angle = c.angle;
        probe.unit = c.unit;
        // Starts as the opposite of the expected answer, so a frame that never calls draw fails
        // the check.
        probe.whole = !c.whole;
        RenderLayer& layer = gHandler.layer(3);
        layer.scale = c.scale;
        layer.perspective = c.perspective;
        layer.view = glm::translate(glm::mat4(1.f), glm::vec3(-c.camera, 0.f));
        gHandler.registerElement(&probe, 3);
        renderFrame();
        EXPECT_EQ(probe.whole, c.whole);
        gHandler.removeElement(&probe);
        // layer is a reference, so this overwrites layer 3 itself with the settings of layer 0.
        layer = gHandler.layer(0);
    }
    EXPECT_FALSE(gHandler.onWholePixels({1.f, 1.f}));  // outside a frame
}

TEST_F(FrameSavingsTest, TileRunsOnWholePixelsLookAsTheyDoWithMultisampling) {
    // Two kinds of 4 x 4 texels, every texel its own colour, some half transparent; a cell is
    // 8 units. The runs are drawn by the map (on whole pixels: without multisampling) and by
    // plain sprites (with it) over the same backdrop, and the windows must match exactly.
    const int slot = gHandler.allocateTextureSlot();
    ASSERT_GE(slot, 0);
    // One slot of 4 x 4 texels with two layers, one layer for each tile kind; the loop below
    // replaces both layers entirely.
    gHandler.createWhiteTextureSlot(slot, 4, 4, 2);
    for (int layer = 0; layer < 2; ++layer) {
        std::vector<unsigned char> texels;
        // Red rises by 16 per texel, which keeps the 16 texels apart, and green (0 or 200) tells
        // the layers apart. Each third texel gets alpha 128, so blending is compared too.
        for (int i = 0; i < 16; ++i)
            texels.insert(texels.end(),
                          {static_cast<unsigned char>(i * 16), static_cast<unsigned char>(layer * 200),
                           static_cast<unsigned char>(255 - i * 8),
                           static_cast<unsigned char>(i % 3 == 0 ? 128 : 255)});
        gHandler.updateTextureSlotRegion(slot, layer, {0, 0}, {4, 4}, texels.data());
    }
    // Rows with runs of different lengths: 3 + 2 + 1 cells, then 4 + 2, then six single cells,
    // eleven runs in all.
    const std::uint8_t kinds[3][6] = {{0, 0, 0, 1, 1, 0}, {1, 1, 1, 1, 0, 0}, {0, 1, 0, 1, 0, 1}};
    const float cell = 8.f;
    TileGrid grid;
    GTileMap map(grid);
    grid.resize(6, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x) grid.setTile(x, y, kinds[y][x]);
    for (int kind = 0; kind < 2; ++kind) {
        GSprite& sprite = map.tileSprites.emplace_back();
        sprite.texSlot = slot;
        // The third texture coordinate picks the layer, so a sprite's index in tileSprites is also
        // its kind's layer.
        sprite.uvMin = {0.f, 0.f, static_cast<float>(kind)};
        sprite.uvMax = {1.f, 1.f, static_cast<float>(kind)};
        sprite.width = sprite.height = cell;
    }
    // The same runs as sprites of their own.
    std::vector<std::unique_ptr<GSprite>> runs;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6;) {
            // A run goes on to the first cell of another kind or the end of the row, and the next
            // run starts there. Row 0 gives [0, 3), [3, 5) and [5, 6).
            int end = x + 1;
            while (end < 6 && kinds[y][end] == kinds[y][x]) ++end;
            auto& run = runs.emplace_back(std::make_unique<GSprite>(map.tileSprites[kinds[y][x]]));
            run->width = static_cast<float>(end - x) * cell;
            // One texture width per cell, so the image repeats instead of stretching: three cells
            // make a quad 24 units wide with u from 0 to 3.
            run->uvMax.x = run->uvMin.x + static_cast<float>(end - x);
            run->position = {static_cast<float>(x) * cell, static_cast<float>(y) * cell, 0.f};
            x = end;
        }
    // Opaque and larger than the map at any of the scales: at scale 5 the map is 240 x 120 pixels.
    // The half transparent texels therefore blend over the same colour in both frames.
    QuadElement backdrop(0, 0, 800, 300);
    backdrop.setColour(0.2f, 0.6f, 0.4f, 1.f);
    const auto window = [] {
        std::vector<unsigned char> pixels(800 * 640 * 4);
        glReadPixels(0, 0, 800, 640, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    };
    struct Case {
        float scale;
        glm::vec2 camera;
    };
    // The scale and camera cases cover both ways of drawing. With scale 3 and camera (0.5, 0.25)
    // the map starts 1.5 and 0.75 pixels off; with scale 1.25 a texel of 2 units is 2.5 pixels
    // wide.
    for (const Case& c : {Case{1.f, {0, 0}}, Case{2.f, {-3, 5}}, Case{3.f, {-7, -2}}, Case{5.f, {-1, -1}},
                          // not on whole pixels: drawn with multisampling both ways
                          Case{3.f, {0.5f, 0.25f}}, Case{1.25f, {0, 0}}}) {
        SCOPED_TRACE(c.scale);
        RenderLayer& layer = gHandler.layer(3);
        layer.scale = c.scale;
        layer.view = glm::translate(glm::mat4(1.f), glm::vec3(-c.camera, 0.f));
        gHandler.registerElement(&backdrop, 2);
        gHandler.registerElement(&map, 3);
        renderFrame();
        const std::vector<unsigned char> byMap = window();
        // The map is swapped for the sprites on the same layer, with the same camera and backdrop,
        // so the way the runs are drawn is the one thing that changes between the two frames.
        gHandler.removeElement(&map);
        for (auto& run : runs) gHandler.registerElement(run.get(), 3);
        renderFrame();
        const std::vector<unsigned char> bySprites = window();
        for (auto& run : runs) gHandler.removeElement(run.get());
        gHandler.removeElement(&backdrop);
        layer = gHandler.layer(0);
        std::size_t differing = 0;
        // Counts pixels rather than bytes: a pixel differs once, however many of its four channels
        // do.
        for (std::size_t i = 0; i < byMap.size(); i += 4)
            differing += !std::equal(byMap.begin() + i, byMap.begin() + i + 4, bySprites.begin() + i);
        EXPECT_EQ(differing, 0u);
        EXPECT_NE(byMap[(639 * 800 + 20) * 4 + 3], 0);  // the map was drawn at all
    }
}

}  // namespace
