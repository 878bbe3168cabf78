// The fill and rectangle tools in a playing state: what a click and a drag lay down, what the
// message line says, the preview while dragging, and undo and redo of each as one step.
#include <gmock/gmock.h>

#include <SFML/Window/Keyboard.hpp>
#include <string>
#include <utility>

#include "world/world_fixture.h"

namespace {

using K = sf::Keyboard;
constexpr int Num0 = K::Num0, Num2 = K::Num2, Num3 = K::Num3;

class EditorShapesTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        playing->camera = {0.f, 0.f};
        playing->enter();
        playing->onKey(K::D);
        ASSERT_TRUE(playing->editMode);
        tiles() = std::vector<std::uint8_t>(tiles().size(), TileEmpty);
    }
    void TearDown() override {
        mouseButton(false, false);
        WorldTest::TearDown();
    }

    std::vector<std::uint8_t>& tiles() { return playing->tileMap.tiles; }
    LevelEditor& editor() { return playing->editor; }
    std::string message() { return editor().status.messageText(); }
    // One update; shift: Shift held, as the key events last told.
    void frame(bool shift = false) {
        GamePlaying::Input input;
        input.editor.camera.fast = shift;
        input.editor.mods.shift = shift;
        playing->step(Step, input);
    }
    // The cursor over the middle of a cell, through the editor's own view of the world.
    void cursorOn(glm::ivec2 cell) {
        const EditorView view = editor().view();
        const glm::vec2 at = view.cellCorner(cell) + view.cellPixels() / 2.f;
        gHandler.setMousePosition(static_cast<int>(at.x), static_cast<int>(at.y));
    }
    // The left button pressed on `from`, held over each cell of `over` for a frame, released
    // on the last with Shift as given.
    void drag(glm::ivec2 from, std::initializer_list<glm::ivec2> over, bool shiftOnRelease = false) {
        cursorOn(from);
        mouseButton(false, true);
        frame();
        for (glm::ivec2 cell : over) {
            cursorOn(cell);
            frame();
        }
        game->modifiers.shift = shiftOnRelease;
        mouseButton(false, false);
        game->modifiers = {};
        frame(shiftOnRelease);
    }
    void click(glm::ivec2 cell) { drag(cell, {}); }
    int count(std::uint8_t kind) {
        return static_cast<int>(std::count(tiles().begin(), tiles().end(), kind));
    }
    // A ring of walls around the 4 x 3 cells from (11, 6) to (14, 8): 18 walls, 12 inside.
    void wallRing() {
        for (int x = 10; x <= 15; ++x) {
            playing->tileMap.setTile(x, 5, TileWall);
            playing->tileMap.setTile(x, 9, TileWall);
        }
        for (int y = 6; y <= 8; ++y) {
            playing->tileMap.setTile(10, y, TileWall);
            playing->tileMap.setTile(15, y, TileWall);
        }
    }
    // Undo then redo of the newest step restore the level before it and after it, and say what it was.
    void expectUndoRedo(const std::vector<std::uint8_t>& before, const std::string& what) {
        const std::vector<std::uint8_t> after = tiles();
        editor().undo();
        EXPECT_EQ(message(), "Undid: " + what);
        EXPECT_TRUE(tiles() == before) << "undo";
        editor().redo();
        EXPECT_EQ(message(), "Redid: " + what);
        EXPECT_TRUE(tiles() == after) << "redo";
    }
};

TEST_F(EditorShapesTest, FillClickLaysTheBrushOverTheClickedArea) {
    constexpr int Outside = static_cast<int>(LevelCells) - 18 - 12;
    struct Case {
        const char* name;
        int brushKey;
        glm::ivec2 cell;
        std::uint8_t kind;  // what the area holds afterwards
        int changed;        // 0: no step
        std::string said;
    };
    const Case cases[] = {
        {"the pocket inside the ring", Num3, {12, 7}, TileSpike, 12, "Filled 12 tiles"},
        {"the ring erased", Num0, {15, 9}, TileEmpty, 18, "Filled 18 tiles"},
        {"the level around it, up to its edges",
         Num2,
         {20, 15},
         TileWall,
         Outside,
         "Filled " + std::to_string(Outside) + " tiles"},
        {"the ring with walls again", Num2, {10, 5}, TileWall, 0, "Nothing filled: the area is Wall already"},
        {"the empty pocket erased", Num0, {13, 6}, TileEmpty, 0, "Nothing filled: the area is empty already"},
    };
    playing->onKey(K::K);
    ASSERT_EQ(editor().tool, EditorTool::Fill);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tiles() = std::vector<std::uint8_t>(tiles().size(), TileEmpty);
        wallRing();
        editor().session.history.clear();
        const std::vector<std::uint8_t> before = tiles();
        playing->onKey(c.brushKey);
        // Held over other cells, the button fills only where it went down.
        drag(c.cell, {{1, 1}, {12, 7}});
        EXPECT_EQ(message(), c.said);
        int changed = 0;
        for (std::size_t i = 0; i < tiles().size(); ++i) changed += tiles()[i] != before[i];
        EXPECT_EQ(changed, c.changed);
        EXPECT_EQ(editor().session.history.undoSteps(), c.changed ? 1u : 0u);
        EXPECT_EQ(playing->tileMap.getTile(c.cell.x, c.cell.y),
                  c.changed ? c.kind : before[c.cell.x + 256 * c.cell.y]);
        if (c.changed) expectUndoRedo(before, "fill of " + std::to_string(c.changed) + " tiles");
    }
}

TEST_F(EditorShapesTest, FillAndRectangleOutsideTheLevelAreRefused) {
    playing->camera = {-200.f, -200.f};  // the level starts 400 window pixels in
    for (const int tool : {K::K, K::R}) {
        playing->onKey(tool);
        editor().status.clearMessage();
        drag({-5, -5}, {{-1, -2}});
        EXPECT_EQ(message(),
                  tool == K::K ? "Outside the level: nothing filled" : "Outside the level: nothing drawn");
        EXPECT_EQ(count(TileEmpty), static_cast<int>(LevelCells));
        EXPECT_FALSE(editor().session.history.canUndo());
    }
    // Reaching into the level, the rectangle is clipped to it.
    drag({-3, -3}, {{-1, 0}, {1, 2}});
    EXPECT_EQ(message(), "Drew a rectangle of 6 tiles");
    EXPECT_EQ(count(TileFloor), 6);
    EXPECT_EQ(playing->tileMap.getTile(1, 2), TileFloor);
}

TEST_F(EditorShapesTest, RectangleDragShowsItsSizeAndLaysItOnRelease) {
    struct Case {
        const char* name;
        glm::ivec2 from, to;
        bool shift;
        int changed;
        std::string said, undone;
    };
    const Case cases[] = {
        {"filled", {3, 2}, {7, 5}, false, 20, "Drew a rectangle of 20 tiles", "rectangle of 20 tiles"},
        {"hollow with Shift",
         {7, 5},
         {3, 2},
         true,
         14,
         "Drew a hollow rectangle of 14 tiles",
         "rectangle of 14 tiles"},
        {"one cell", {4, 4}, {4, 4}, false, 1, "Drew a rectangle of 1 tile", "rectangle of 1 tile"},
        {"over its own kind", {3, 2}, {4, 2}, false, 0, "Nothing drawn: the rectangle is Wall already", ""},
    };
    playing->onKey(K::R);
    playing->onKey(Num2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tiles() = std::vector<std::uint8_t>(tiles().size(), TileEmpty);
        if (c.changed == 0) {
            playing->tileMap.setTile(3, 2, TileWall);
            playing->tileMap.setTile(4, 2, TileWall);
        }
        editor().session.history.clear();
        const std::vector<std::uint8_t> before = tiles();

        cursorOn(c.from);
        mouseButton(false, true);
        frame();
        cursorOn({c.to.x + 2, c.from.y});
        frame();
        cursorOn(c.to);
        frame(c.shift);
        // The preview follows the drag; nothing is laid yet.
        const RectanglePreview& preview = editor().rectanglePreview();
        EXPECT_TRUE(preview.visible);
        EXPECT_EQ(preview.cells.min, glm::min(c.from, c.to));
        EXPECT_EQ(preview.cells.max, glm::max(c.from, c.to));
        EXPECT_EQ(preview.hollow, c.shift);
        const glm::ivec2 size = glm::abs(c.to - c.from) + 1;
        EXPECT_EQ(message(), std::string(c.shift ? "Hollow rectangle " : "Rectangle ") +
                                 std::to_string(size.x) + " x " + std::to_string(size.y) + " cells");
        EXPECT_TRUE(tiles() == before);

        game->modifiers.shift = c.shift;  // the release's own event tells the shape
        mouseButton(false, false);
        game->modifiers = {};
        frame(c.shift);
        EXPECT_FALSE(preview.visible);
        EXPECT_EQ(message(), c.said);
        int changed = 0;
        for (std::size_t i = 0; i < tiles().size(); ++i) changed += tiles()[i] != before[i];
        EXPECT_EQ(changed, c.changed);
        EXPECT_EQ(editor().session.history.undoSteps(), c.changed ? 1u : 0u);
        if (c.changed) expectUndoRedo(before, c.undone);
    }
    // The hollow one left the inside empty.
    EXPECT_EQ(playing->tileMap.getTile(5, 3), TileEmpty);
}

TEST_F(EditorShapesTest, ToolChangesMidDragNeitherFillNorBreakTheDrag) {
    playing->onKey(Num3);
    // A pencil stroke that goes on under the fill tool stays a pencil stroke to its release: the
    // press owns the drag, and no fill happens.
    cursorOn({2, 2});
    mouseButton(false, true);
    frame();
    playing->onKey(K::K);
    cursorOn({20, 10});
    frame();
    mouseButton(false, false);
    frame();
    const int line = 20 - 2 + 1;  // the stroke's cells from (2, 2) to (20, 10)
    EXPECT_EQ(count(TileSpike), line);
    EXPECT_EQ(editor().session.history.undoSteps(), 1u);

    // A rectangle picked up with another tool meanwhile still lands as a rectangle.
    playing->onKey(K::R);
    cursorOn({30, 3});
    mouseButton(false, true);
    frame();
    playing->onKey(K::B);
    cursorOn({32, 4});
    frame();
    mouseButton(false, false);
    frame();
    EXPECT_EQ(count(TileSpike), line + 6);
    EXPECT_EQ(message(), "Drew a rectangle of 6 tiles");
}

TEST_F(EditorShapesTest, HintLineSaysWhatTheLeftButtonDoesWithTheTool) {
    const std::pair<int, const char*> cases[] = {
        {K::K, "Left-click fill, "},
        {K::R, "Left-drag rectangle (Shift at release: hollow), "},
        {K::B, "Left-drag paint, "},
    };
    for (const auto& [key, hint] : cases) {
        playing->onKey(key);
        frame();
        EXPECT_EQ(editor().status.hintText().rfind(hint, 0), 0u) << editor().status.hintText();
    }
}

// Drawn over the level through the view it is given, at any scale and camera.
class RectanglePreviewTest : public BatchCapture {};

TEST_F(RectanglePreviewTest, CoversItsCellsInsideTheLevelAtEveryZoom) {
    struct Case {
        float scale;
        glm::vec2 camera;
        CellRect cells;
        CellRect covered;  // what the outline must enclose
    };
    const Case cases[] = {
        {2.f, {0.f, 0.f}, CellRect::spanning({1, 2}, {4, 3}), CellRect::spanning({1, 2}, {4, 3})},
        {3.f, {40.f, -10.f}, CellRect::spanning({1, 2}, {4, 3}), CellRect::spanning({1, 2}, {4, 3})},
        {0.5f, {-100.f, 20.f}, CellRect::spanning({-3, 60}, {4, 70}), CellRect::spanning({0, 60}, {4, 63})},
        {1.25f,
         {4000.f, 0.f},
         CellRect::spanning({250, 0}, {300, 1}),
         CellRect::spanning({250, 0}, {255, 1})},
    };
    for (const Case& c : cases) {
        for (const bool hollow : {false, true}) {
            SCOPED_TRACE(testing::Message() << "scale " << c.scale << (hollow ? ", hollow" : ""));
            reset();
            RectanglePreview preview;
            preview.view.scale = c.scale;
            preview.view.camera = c.camera;
            preview.cells = c.cells;
            preview.hollow = hollow;
            preview.draw(gHandler);
            const auto& triangles = gHandler.batch().triangles();
            ASSERT_FALSE(triangles.empty());
            glm::vec2 low(1e9f), high(-1e9f);
            for (const auto& triangle : triangles)
                for (const auto& vertex : triangle.v) {
                    low = glm::min(low, glm::vec2(vertex.position));
                    high = glm::max(high, glm::vec2(vertex.position));
                }
            const glm::vec2 from = preview.view.cellCorner(c.covered.min);
            const glm::vec2 to = preview.view.cellCorner(c.covered.max + 1);
            EXPECT_NEAR(low.x, from.x, 1e-3f);
            EXPECT_NEAR(low.y, from.y, 1e-3f);
            EXPECT_NEAR(high.x, to.x, 1e-3f);
            EXPECT_NEAR(high.y, to.y, 1e-3f);
        }
    }
    reset();
    RectanglePreview outside;
    outside.cells = CellRect::spanning({-9, 0}, {-1, 5});
    outside.draw(gHandler);
    EXPECT_TRUE(gHandler.batch().triangles().empty());
}

}  // namespace
