// The editor's zoom: the ladder of scales for a window, the view that keeps the cursor's
// cell in place, and editing through a zoomed view (wheel and keys as the game sends them).
#include <gmock/gmock.h>

#include <SFML/Window/Keyboard.hpp>
#include <algorithm>
#include <cmath>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "app/editor/EditorOverlay.h"
#include "app/editor/EditorZoom.h"
#include "world/EHatman.h"
#include "world/world_fixture.h"

namespace {

using K = sf::Keyboard;

// The view as the editor draws it: the camera rounded to whole world pixels.
EditorView drawn(EditorView view) {
    view.camera = glm::round(view.camera);
    return view;
}

glm::ivec2 cellAt(const EditorView& view, glm::vec2 window) {
    const glm::vec2 world = view.toWorld(window);
    return {cellOf(world.x), cellOf(world.y)};
}

TEST(EditorZoomMaths, TheLastStepShowsTheWholeLevelInAnyWindow) {
    struct Case {
        glm::vec2 window;
        float wholeScale;  // window pixels per world pixel
        int steps;
    };
    const Case cases[] = {
        {{800.f, 640.f}, 800.f / 4096.f, 8},     // the game's layout: limited by the width
        {{400.f, 320.f}, 400.f / 4096.f, 8},     // the smallest window
        {{1920.f, 1080.f}, 1920.f / 4096.f, 6},  // 0.46875: the 0.5 step stays above it
        {{800.f, 2000.f}, 800.f / 4096.f, 8},    // tall
        {{4096.f, 300.f}, 300.f / 1024.f, 7},    // wide: limited by the height
        {{2048.f, 512.f}, 0.5f, 5},              // exactly a fixed step: not shown twice
        {{10000.f, 3000.f}, WorldScale, 1},      // the play scale already shows it all
        {{0.f, 0.f}, WorldScale, 1},             // no size yet
    };
    const glm::vec2 cameras[] = {{0.f, 0.f}, {3000.f, 900.f}, {-500.f, -800.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.x << " x " << c.window.y);
        EXPECT_FLOAT_EQ(EditorZoom::wholeLevelScale(c.window), c.wholeScale);
        ASSERT_EQ(EditorZoom::stepCount(c.window), c.steps);
        EXPECT_EQ(EditorZoom::scaleAt(0, c.window), WorldScale);
        for (int step = 1; step < c.steps; ++step)
            EXPECT_LT(EditorZoom::scaleAt(step, c.window), EditorZoom::scaleAt(step - 1, c.window));
        EXPECT_EQ(EditorZoom::scaleAt(99, c.window), c.wholeScale) << "steps past the end stay on it";
        EXPECT_EQ(EditorZoom::scaleAt(-3, c.window), WorldScale);
        if (c.window.x <= 0.f) continue;

        // From anywhere, under any cursor, the last step's view holds the level.
        for (glm::vec2 camera : cameras) {
            EditorView from;
            from.camera = camera;
            for (glm::vec2 cursor : {glm::vec2(0.f), c.window / 2.f, c.window - 1.f}) {
                const EditorView whole = drawn(zoomedView(from, c.wholeScale, cursor, c.window));
                const glm::vec2 low = whole.toWindow({0.f, 0.f}), high = whole.toWindow(LevelSize);
                EXPECT_GE(low.x, 0.f);
                EXPECT_GE(low.y, 0.f);
                EXPECT_LE(high.x, c.window.x + 1e-3f);
                EXPECT_LE(high.y, c.window.y + 1e-3f);
            }
        }
    }
}

TEST(EditorZoomMaths, TheCellUnderTheCursorStaysWhereTheLevelAllows) {
    const glm::vec2 window{800.f, 640.f};
    // Cursors on cell edges and in between, cameras inside the level and off it.
    const glm::vec2 cursors[] = {{0.f, 0.f},   {400.f, 320.f}, {31.f, 32.f},
                                 {33.f, 63.f}, {799.f, 639.f}, {517.f, 203.f}};
    const glm::vec2 cameras[] = {{0.f, 0.f}, {1500.f, 400.f}, {-37.f, 1100.f}, {3700.f, 700.f}};
    for (int from = 0; from < EditorZoom::stepCount(window); ++from) {
        for (int to : {from - 1, from + 1}) {
            if (to < 0 || to >= EditorZoom::stepCount(window)) continue;
            for (glm::vec2 camera : cameras)
                for (glm::vec2 cursor : cursors) {
                    SCOPED_TRACE(testing::Message()
                                 << "step " << from << " to " << to << ", camera (" << camera.x << ", "
                                 << camera.y << "), cursor (" << cursor.x << ", " << cursor.y << ")");
                    EditorView before;
                    before.camera = camera;
                    before.scale = EditorZoom::scaleAt(from, window);
                    const float scale = EditorZoom::scaleAt(to, window);
                    const EditorView after = drawn(zoomedView(before, scale, cursor, window));
                    EXPECT_EQ(after.scale, scale);
                    const glm::ivec2 was = cellAt(before, cursor), is = cellAt(after, cursor);
                    const glm::vec2 shown = window / scale;
                    // Where the window is shorter than the level the cell stays; where it
                    // is not, the level lies wholly in view instead.
                    if (shown.x < LevelWidth)
                        EXPECT_EQ(is.x, was.x);
                    else
                        EXPECT_TRUE(after.camera.x <= 0.f && after.camera.x + shown.x >= LevelWidth);
                    if (shown.y < LevelHeight)
                        EXPECT_EQ(is.y, was.y);
                    else
                        EXPECT_TRUE(after.camera.y <= 0.f && after.camera.y + shown.y >= LevelHeight);
                }
        }
    }
}

constexpr float OutsideDim = 0.45f;  // the overlay's dim over what lies outside the level

// The overlay over a level whose corner is at the window's.
class ZoomedOverlay : public BatchCapture {
protected:
    EditorOverlay overlay;
};

TEST_F(ZoomedOverlay, TheGridFadesOutAsCellsShrink) {
    struct Case {
        float scale;
        float alpha;  // of the grid's lines; 0: none drawn
    };
    const Case cases[] = {
        {WorldScale, 0.25f}, {0.5f, 0.25f}, {0.375f, 0.125f}, {0.25f, 0.f}, {800.f / 4096.f, 0.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        gHandler.batch().clear();
        overlay.view.scale = c.scale;
        overlay.grid = true;
        overlay.draw(gHandler);
        // The grid's lines are black; the dim outside the level is black at 0.45.
        std::vector<float> gridAlphas;
        for (const auto& triangle : gHandler.batch().triangles()) {
            const auto& colour = triangle.v[0].color;
            if (colour.r == 0.f && colour.g == 0.f && colour.b == 0.f && colour.a != OutsideDim)
                gridAlphas.push_back(colour.a);
        }
        if (c.alpha == 0.f) {
            EXPECT_TRUE(gridAlphas.empty());
            continue;
        }
        ASSERT_FALSE(gridAlphas.empty());
        for (float alpha : gridAlphas) EXPECT_FLOAT_EQ(alpha, c.alpha);
    }
}

// What covers window point `at` in the batch: the colours of the quads over it.
std::vector<glm::vec4> coloursAt(glm::vec2 at) {
    std::vector<glm::vec4> found;
    for (const auto& triangle : gHandler.batch().triangles()) {
        glm::vec2 low(1e9f), high(-1e9f);
        for (const Vertex& v : triangle.v) {
            low = glm::min(low, glm::vec2(v.position));
            high = glm::max(high, glm::vec2(v.position));
        }
        // Each quad is two triangles over the same box: count it once.
        if (at.x >= low.x && at.x < high.x && at.y >= low.y && at.y < high.y) {
            const glm::vec4 colour(triangle.v[0].color.r, triangle.v[0].color.g, triangle.v[0].color.b,
                                   triangle.v[0].color.a);
            if (std::find(found.begin(), found.end(), colour) == found.end()) found.push_back(colour);
        }
    }
    return found;
}

TEST_F(ZoomedOverlay, OutsideTheLevelIsDimmedAndItsEdgeLinedAtEveryZoom) {
    struct Case {
        const char* name;
        float scale;
        glm::vec2 camera;  // world pixels at the window's corner
    };
    const Case cases[] = {
        {"the whole level", 800.f / 4096.f, {0.f, -100.f}},
        {"the top-left corner at the play scale", WorldScale, {-50.f, -40.f}},
        {"the bottom-right corner at the play scale", WorldScale, {LevelWidth - 300.f, LevelHeight - 200.f}},
        {"the bottom rows at 50%", 0.5f, {1000.f, LevelHeight - 900.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gHandler.batch().clear();
        overlay.view.scale = c.scale;
        overlay.view.camera = c.camera;
        overlay.draw(gHandler);
        const glm::vec2 low = overlay.view.toWindow({0.f, 0.f});
        const glm::vec2 high = overlay.view.toWindow({LevelWidth, LevelHeight});
        const glm::vec2 inside = (glm::max(low, glm::vec2(0.f)) + glm::min(high, overlay.window)) / 2.f;
        EXPECT_TRUE(coloursAt(inside).empty()) << "the level itself is left clear";
        // Ten pixels past each edge in view: dimmed; just past it: the edge's line.
        const glm::vec2 past[] = {{inside.x, low.y - 10.f},
                                  {inside.x, high.y + 10.f},
                                  {low.x - 10.f, inside.y},
                                  {high.x + 10.f, inside.y}};
        const glm::vec2 edge[] = {{inside.x, low.y - 1.f},
                                  {inside.x, high.y + 1.f},
                                  {low.x - 1.f, inside.y},
                                  {high.x + 1.f, inside.y}};
        int seen = 0;
        for (int side = 0; side < 4; ++side) {
            const glm::vec2 p = past[side];
            if (p.x < 0.f || p.y < 0.f || p.x >= overlay.window.x || p.y >= overlay.window.y) continue;
            ++seen;
            const auto dim = coloursAt(p);
            ASSERT_EQ(dim.size(), 1u) << "side " << side;
            EXPECT_EQ(dim[0], glm::vec4(0.f, 0.f, 0.f, OutsideDim));
            const auto line = coloursAt(edge[side]);
            EXPECT_EQ(line.size(), 2u) << "side " << side << ": the line over the dim";
        }
        EXPECT_GE(seen, 1) << "every case shows an edge";
    }
}

TEST_F(ZoomedOverlay, TheOutlineFramesASmallCellInsteadOfCoveringIt) {
    for (float scale : {WorldScale, 0.5f, 0.375f, 800.f / 4096.f}) {
        SCOPED_TRACE(scale);
        gHandler.batch().clear();
        overlay.view.scale = scale;
        overlay.outline = true;
        overlay.cursorCell = {10, 4};
        overlay.draw(gHandler);
        const glm::vec2 low = overlay.view.cellCorner(overlay.cursorCell);
        const glm::vec2 high = low + overlay.view.cellPixels();
        // The cell's middle is never covered, and the frame reaches its four sides.
        glm::vec2 drawnLow(1e9f), drawnHigh(-1e9f);
        const glm::vec2 middle = (low + high) / 2.f;
        for (std::size_t t = 0; t + 1 < gHandler.batch().triangles().size(); t += 2) {
            glm::vec2 quadLow(1e9f), quadHigh(-1e9f);
            for (std::size_t k : {t, t + 1})
                for (const Vertex& v : gHandler.batch().triangles()[k].v) {
                    quadLow = glm::min(quadLow, glm::vec2(v.position));
                    quadHigh = glm::max(quadHigh, glm::vec2(v.position));
                }
            EXPECT_FALSE(middle.x > quadLow.x && middle.x < quadHigh.x && middle.y > quadLow.y &&
                         middle.y < quadHigh.y);
            drawnLow = glm::min(drawnLow, quadLow);
            drawnHigh = glm::max(drawnHigh, quadHigh);
        }
        EXPECT_LE(drawnLow.x, low.x + 1e-3f);
        EXPECT_LE(drawnLow.y, low.y + 1e-3f);
        EXPECT_GE(drawnHigh.x, high.x - 1e-3f);
        EXPECT_GE(drawnHigh.y, high.y - 1e-3f);
        EXPECT_GE(drawnHigh.x - drawnLow.x, 6.f) << "big enough to see";
    }
}

class EditorZoomTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        playing->camera = {0.f, 0.f};
        playing->enter();  // the state is now the window's mouse hook, as in the game
        playing->onKey(K::D);
        ASSERT_TRUE(playing->editMode);
        frame();
    }
    void TearDown() override {
        mouseButton(false, false);
        mouseButton(true, false);
        WorldTest::TearDown();
    }
    void frame() { playing->step(Step, {}); }
    LevelEditor& editor() { return playing->editor; }
    // Wheel notches as the window sends them (through the mouse hooks), and a frame.
    void wheel(int notches, glm::ivec2 at) {
        gHandler.onMouseWheel(at.x, at.y, notches);
        frame();
    }
    // The cursor on the middle of `cell` as the editor shows it now.
    void cursorOn(glm::ivec2 cell) {
        const EditorView view = editor().view();
        const glm::vec2 middle = view.cellCorner(cell) + view.cellPixels() / 2.f;
        gHandler.setMousePosition(static_cast<int>(middle.x), static_cast<int>(middle.y));
    }
    std::string message() { return editor().status.messageText(); }
};

TEST_F(EditorZoomTest, EachWheelNotchIsOneStepAboutTheCursorAndTheWorldLayerFollows) {
    const glm::ivec2 cursor{500, 300};
    gHandler.setMousePosition(cursor.x, cursor.y);
    const int column = cellOf(editor().cursorWorld().x), row = cellOf(editor().cursorWorld().y);
    wheel(-1, cursor);
    EXPECT_EQ(editor().view().scale, 1.5f) << "one notch, one step";
    EXPECT_EQ(message(), "Zoom 75%");
    EXPECT_EQ(gHandler.layer(GamePlaying::WorldLayer).scale, 1.5f);
    EXPECT_EQ(cellOf(editor().cursorWorld().x), column);
    EXPECT_EQ(cellOf(editor().cursorWorld().y), row);

    wheel(-2, cursor);
    EXPECT_EQ(editor().view().scale, 0.75f);
    wheel(1, cursor);
    EXPECT_EQ(editor().view().scale, 1.f);
    EXPECT_EQ(message(), "Zoom 50%");

    for (int notch = 0; notch < 10; ++notch) wheel(-1, cursor);
    EXPECT_EQ(editor().view().scale, 800.f / 4096.f);
    EXPECT_EQ(message(), "Zoom 10%, the whole level");
    EXPECT_EQ(gHandler.layer(GamePlaying::WorldLayer).scale, 800.f / 4096.f);
    for (int notch = 0; notch < 10; ++notch) wheel(1, cursor);
    EXPECT_EQ(editor().view().scale, WorldScale);
    EXPECT_EQ(message(), "Zoom 100%, as in play");
}

TEST_F(EditorZoomTest, KeysZoomAboutTheWindowsCentreAndLeavingGoesBackToThePlayScale) {
    playing->camera = {1000.f, 300.f};
    frame();
    const glm::vec2 centre = LevelEditor::windowSize() / 2.f;
    const glm::vec2 middle = editor().view().toWorld(centre);
    for (const int code : {K::Hyphen, K::Subtract}) {
        playing->onKey(code);
        frame();
    }
    EXPECT_EQ(editor().view().scale, 1.f);
    EXPECT_NEAR(editor().view().toWorld(centre).x, middle.x, 1.f);
    EXPECT_NEAR(editor().view().toWorld(centre).y, middle.y, 1.f);
    playing->onKey(K::Add);
    frame();
    EXPECT_EQ(editor().view().scale, 1.5f);
    playing->onKey(K::Equal);
    playing->onKey(K::Hyphen);
    playing->onKey(K::Hyphen);
    frame();

    playing->onKey(K::D);  // leave: the play scale about the same middle, then play's camera
    EXPECT_NEAR(playing->camera.x + centre.x / WorldScale, middle.x, 1.f);
    EXPECT_NEAR(playing->camera.y + centre.y / WorldScale, middle.y, 1.f);
    frame();
    EXPECT_EQ(gHandler.layer(GamePlaying::WorldLayer).scale, WorldScale);
    playing->onKey(K::D);
    frame();
    EXPECT_EQ(editor().view().scale, WorldScale) << "the editor comes back at the play scale";

    playing->onKey(K::D);
    gHandler.onMouseWheel(400, 300, -1);
    frame();
    EXPECT_EQ(gHandler.layer(GamePlaying::WorldLayer).scale, WorldScale) << "the wheel does nothing in play";
}

TEST_F(EditorZoomTest, PaintingPlacingAndDraggingHitTheCellUnderTheCursorAtEveryZoom) {
    struct Case {
        int notchesOut;
        glm::ivec2 cell;
    };
    const Case cases[] = {
        {0, {5, 3}},    {2, {20, 12}},  // 1 window pixel per world pixel
        {5, {70, 40}},                  // 0.375: cells of 6 pixels, grid faded
        {9, {255, 63}},                 // the whole level: the far corner, cells of about 3 pixels
        {9, {128, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.notchesOut << " notches out, cell (" << c.cell.x << ", " << c.cell.y << ")");
        for (int notch = 0; notch < 10; ++notch) wheel(1, {400, 320});
        for (int notch = 0; notch < c.notchesOut; ++notch) wheel(-1, {400, 320});
        if (c.notchesOut > 0) {
            // Bring the cell into view as the arrow keys would.
            const glm::vec2 window = LevelEditor::windowSize();
            const EditorView view = editor().view();
            const glm::vec2 target = glm::vec2(c.cell) * TileSize;
            const glm::vec2 shown = view.toWindow(target);
            if (!(shown.x >= 0.f && shown.y >= 0.f && shown.x < window.x - 8.f && shown.y < window.y - 8.f))
                playing->camera = target - window / (2.f * view.scale);
            frame();
        }

        cursorOn(c.cell);
        frame();
        EXPECT_TRUE(editor().overlay.outline);
        EXPECT_EQ(editor().overlay.cursorCell, c.cell);
        EXPECT_TRUE(editor().brushPreview.visible);
        const glm::vec2 corner = editor().view().cellCorner(c.cell);
        EXPECT_NEAR(editor().brushPreview.position.x, corner.x, 1e-3f);
        EXPECT_NEAR(editor().brushPreview.position.y, corner.y, 1e-3f);
        EXPECT_FLOAT_EQ(editor().brushPreview.width, editor().view().cellPixels());

        playing->onKey(K::Num2);  // Wall
        mouseButton(false, true);
        frame();
        mouseButton(false, false);
        frame();
        EXPECT_EQ(playing->tileMap.getTile(c.cell.x, c.cell.y), TileWall);

        const std::size_t before = playing->entities.size();
        playing->onKey(K::H);
        ASSERT_EQ(playing->entities.size(), before + 1);
        const glm::vec2 hatman = static_cast<const EObject*>(playing->entities.back())->position;
        EXPECT_EQ(glm::ivec2(cellOf(hatman.x), cellOf(hatman.y)), c.cell);

        mouseButton(true, true);
        frame();
        mouseButton(true, false);
        frame();
        EXPECT_EQ(glm::ivec2(cellOf(player->position.x), cellOf(player->position.y)), c.cell);
    }
}

}  // namespace
