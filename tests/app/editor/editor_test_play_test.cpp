// T in the editor plays the level from the cursor; however that play ends, the game goes on
// in the editor with the world as T found it and a message saying how the test ended.
#include <SFML/Window/Keyboard.hpp>
#include <algorithm>
#include <chrono>
#include <climits>
#include <optional>
#include <string>

#include "app/editor/FreeCell.h"
#include "app/editor/editor_fixture.h"
#include "ui/KeyBindings.h"
#include "ui/KeyboardState.h"
#include "world/EHatman.h"
#include "world/TileGrid.h"
#include "world/world_fixture.h"

namespace {

using K = sf::Keyboard;

class EditorTestPlayTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        // A floor under cells 0..40 of row 49 (Jane's feet at y = 800); the level's bottom
        // rows in view.
        paintRow(FloorRow, 0, 40, TileFloor);
        playing->camera = {0.f, 600.f};
        frame();
    }

    // The cursor over the middle of a cell, wherever the editor shows it.
    void pointAt(glm::ivec2 cell) {
        const glm::vec2 at = editor().view().toWindow((glm::vec2(cell) + 0.5f) * TileSize);
        gHandler.setMousePosition(static_cast<int>(at.x), static_cast<int>(at.y));
    }
    // One update as the game makes it, the pause and slow keys pressed since the last one included.
    void update() { playing->update(*game); }
    // T at a cell; true when the test play has started.
    bool testFrom(glm::ivec2 cell) {
        pointAt(cell);
        playing->onKey(K::T);
        return !playing->editMode;
    }
    // Frames on `keys` until the editor is back; false when it never comes.
    bool playUntilBack(PlayInput keys = {}) {
        for (int i = 0; i < 3000 && !playing->editMode; ++i) frame(keys);
        return playing->editMode;
    }
    // A world with entities, a camera and an undo history of its own: a Hatman placed with
    // H, another placed and undone (so redo has a step too).
    void furnish() {
        pointAt({30, 49});
        playing->onKey(K::H);
        pointAt({35, 49});
        playing->onKey(K::H);
        playing->onKeyPress(K::Z, {true, false});
        ASSERT_EQ(editor().session.history.undoSteps(), 1u);
        ASSERT_EQ(editor().session.history.redoSteps(), 1u);
        playing->camera = {13.25f, 611.5f};
        frame();
    }
};

TEST_F(EditorTestPlayTest, EveryEndComesBackToTheEditorWithTheWorldAsBefore) {
    enum class How { Run, Hit, Wait, Escape, PauseEscape, EditorKey };
    struct Case {
        const char* name;
        glm::ivec2 from;    // where T is pressed
        std::uint8_t kind;  // put at cell (12, 49) first
        How how;            // what happens in play
        const char* says;   // the message's start
    };
    const Case cases[] = {
        {"the flag", {10, 49}, TileWin, How::Run, "Reached the flag in "},
        {"the spikes", {10, 49}, TileSpike, How::Run, "Touched the spikes at "},
        {"the last hit point", {10, 49}, TileEmpty, How::Hit, "Out of hit points at "},
        {"a fall", {60, 49}, TileEmpty, How::Wait, "Fell out of the level at "},
        {"Escape", {10, 49}, TileEmpty, How::Escape, "Test play stopped at "},
        {"Escape on the pause screen", {10, 49}, TileEmpty, How::PauseEscape, "Test play stopped at "},
        {"the editor key", {10, 49}, TileEmpty, How::EditorKey, "Test play stopped at "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        paintColumn(12, FloorRow - 1, FloorRow - 1, c.kind);
        furnish();
        const WorldState before = state();

        ASSERT_TRUE(testFrom(c.from));
        EXPECT_EQ(player->position, standingIn(c.from, CharacterHalfSize)) << "Jane stands in the cell";
        EXPECT_EQ(player->health, EPlayer::FullHealth);
        PlayInput keys;
        keys.right = c.how == How::Run;
        for (int i = 0; i < 30; ++i) frame(keys);
        if (c.how != How::Run) {
            ASSERT_FALSE(playing->editMode) << "still playing after half a second";
            EXPECT_FALSE(state() == before) << "play moves the world";
        }
        switch (c.how) {
            case How::Run:
            case How::Wait:
                break;
            case How::Hit:
                player->health = 1;
                player->hurt();
                break;
            case How::Escape:
                playing->onKey(K::Escape);
                break;
            case How::PauseEscape:
                playing->onKey(keyPause);
                update();
                ASSERT_TRUE(playing->paused);
                playing->onKey(K::Escape);
                break;
            case How::EditorKey:
                playing->onKey(K::D);
                break;
        }
        ASSERT_TRUE(playUntilBack(keys));
        EXPECT_EQ(message().rfind(c.says, 0), 0u) << message();
        EXPECT_TRUE(state() == before);
        EXPECT_FALSE(editor().testPlay.active());
        EXPECT_FALSE(playing->quitRequested);
        EXPECT_FALSE(playing->endNow) << "a test play never ends the game";
        EXPECT_EQ(playing->ending, PlayHud::Ending::None);
        EXPECT_FALSE(playing->paused);

        frame();  // the editor works on as before
        EXPECT_TRUE(playing->editMode);
        EXPECT_TRUE(state() == before);
    }
}

TEST_F(EditorTestPlayTest, TheTimeSaidIsPlayTimeAndThePauseComesBack) {
    playing->onKey(keyPause);  // paused while editing
    update();
    ASSERT_TRUE(playing->paused);

    ASSERT_TRUE(testFrom({10, 49}));
    EXPECT_FALSE(playing->paused) << "a test play starts playing";
    EXPECT_EQ(playing->pauseOverlay.colour.a, 0.f);
    for (int i = 0; i < 60; ++i) update();
    playing->onKey(keyPause);
    for (int i = 0; i < 30; ++i) update();  // paused: not counted
    playing->onKey(keyPause);
    for (int i = 0; i < 60; ++i) update();
    playing->onKey(keySlow);
    for (int i = 0; i < 50; ++i) update();  // slowed: counted at a fifth, 10 frames
    playing->onKey(K::Escape);
    update();

    ASSERT_TRUE(playing->editMode);
    EXPECT_EQ(message(), "Test play stopped at 2.2 s");  // 130 frames of play
    EXPECT_TRUE(playing->paused) << "the pause left on in the editor";
    EXPECT_EQ(playing->pauseOverlay.colour.a, 0.5f);
}

TEST_F(EditorTestPlayTest, TStartsOnlyWhereJaneHasRoomAndCtrlTWhenABindingHoldsT) {
    // The whole level solid: nowhere to stand.
    TileGrid& tiles = playing->tileMap;
    const std::vector<std::uint8_t> open = tiles.tiles;
    std::fill(tiles.tiles.begin(), tiles.tiles.end(), std::uint8_t{TileWall});
    const WorldState walled = state();
    EXPECT_FALSE(testFrom({10, 49}));
    EXPECT_EQ(message(), "No test play: no empty cell of the level has room for Jane");
    EXPECT_TRUE(state() == walled);

    // One room left, far from the cursor, and the cursor outside the level.
    tiles.setTile(200, 3, TileEmpty);
    tiles.setTile(200, 4, TileEmpty);
    EXPECT_TRUE(testFrom({-40, 70}));
    EXPECT_EQ(player->position, standingIn({200, 4}, CharacterHalfSize));
    playing->onKey(K::Escape);
    frame();
    tiles.tiles = open;

    const int jump = keyJump;
    keyJump = K::T;
    pointAt({10, 49});
    playing->onKey(K::T);
    EXPECT_TRUE(playing->editMode) << "T jumps";
    playing->onKeyPress(K::T, {true, false});
    keyJump = jump;
    EXPECT_FALSE(playing->editMode) << "Ctrl+T always starts";
    EXPECT_TRUE(editor().testPlay.active());
}

// The keyboard as the window's events leave it, with each update made by the game (the play
// bindings and the editor's camera keys are read from it there).
TEST_F(EditorTestPlayTest, AKeyHeldThroughASwitchActsOnlyOncePressedAgain) {
    enum class Switch { TestPlayEnds, EditorOn, DialogCloses };
    struct Case {
        const char* name;
        Switch how;
    };
    const Case cases[] = {
        {"a test play ended with Escape", Switch::TestPlayEnds},
        {"the editor switched on from play", Switch::EditorOn},
        {"the open list closed with Escape", Switch::DialogCloses},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        KeyboardState& keys = game->keyboard;
        switch (c.how) {
            case Switch::TestPlayEnds:
                ASSERT_TRUE(testFrom({10, 49}));
                keys.press(keyRight);
                for (int i = 0; i < 10; ++i) update();  // Jane runs
                playing->onKey(K::Escape);
                break;
            case Switch::EditorOn:
                playing->onKey(K::D);
                ASSERT_FALSE(playing->editMode);
                keys.press(keyRight);
                for (int i = 0; i < 10; ++i) update();
                playing->onKey(K::D);
                break;
            case Switch::DialogCloses:
                keys.press(keyRight);
                playing->onKeyPress(K::O, {true, false});
                ASSERT_TRUE(editor().dialogOpen());
                update();
                playing->onKey(K::Escape);
                ASSERT_FALSE(editor().dialogOpen());
                break;
        }
        ASSERT_TRUE(playing->editMode);
        const glm::vec2 camera = playing->camera;
        for (int i = 0; i < 30; ++i) update();
        EXPECT_EQ(playing->camera, camera) << "the arrow still down from before pans nothing";
        keys.release(keyRight);
        keys.press(keyRight);
        update();
        EXPECT_GT(playing->camera.x, camera.x) << "pressed again, it pans";
        keys.release(keyRight);
    }
}

TEST_F(EditorTestPlayTest, PlayLeftWithDAfterATestEndsTheGameAsEver) {
    ASSERT_TRUE(testFrom({10, 49}));
    playing->onKey(K::Escape);
    frame();
    ASSERT_TRUE(playing->editMode);
    playing->onKey(K::D);
    ASSERT_FALSE(playing->editMode);

    // A win: the end message, then the game ends with status 1.
    playing->quitRequested = true;
    playing->update(*game);
    EXPECT_EQ(playing->ending, PlayHud::Ending::Won);
    EXPECT_FALSE(playing->editMode);
    playing->endAt = std::chrono::steady_clock::now();
    playing->update(*game);
    EXPECT_EQ(game->exitStatus, std::optional<int>(1));
}

// Cells of a small grid: '#' solid, '.' empty, row by row from the top.
TileGrid gridOf(std::initializer_list<const char*> rows) {
    TileGrid grid;
    grid.resize(static_cast<std::uint32_t>(std::string(*rows.begin()).size()),
                static_cast<std::uint32_t>(rows.size()));
    int y = 0;
    for (const char* row : rows) {
        for (int x = 0; row[x]; ++x) grid.setTile(x, y, row[x] == '#' ? TileWall : TileEmpty);
        ++y;
    }
    return grid;
}

TEST(FreeCellTest, JaneTakesTheNearestCellWithTwoEmptyCellsOneOverTheOther) {
    const TileGrid room = gridOf({
        "......",
        "......",
        "...#..",
        "...#..",
        "######",
    });
    struct Case {
        const char* name;
        glm::ivec2 from;
        std::optional<glm::ivec2> cell;
    };
    const Case cases[] = {
        {"room at the cursor", {1, 3}, glm::ivec2{1, 3}},
        {"in the floor: the cell above", {1, 4}, glm::ivec2{1, 3}},
        {"the top row leaves no room for her head", {1, 0}, glm::ivec2{1, 1}},
        {"in a wall: of the left and the right, the left", {3, 3}, glm::ivec2{2, 3}},
        {"on a wall's top: of the upper and the left, the upper", {3, 2}, glm::ivec2{3, 1}},
        {"left of the grid: from its nearest cell", {-1000, 3}, glm::ivec2{0, 3}},
        {"at the far ends of int", {INT_MAX, INT_MIN}, glm::ivec2{5, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nearestFreeCell(room, c.from, CharacterHalfSize), c.cell);
    }

    EXPECT_EQ(nearestFreeCell(gridOf({"...", "###", "..."}), {1, 2}, CharacterHalfSize), std::nullopt)
        << "no cell with room for a head";

    // The search goes on past the first ring with room: (4, 5) lies on ring 4 but 32 away,
    // (5, 1) on ring 5 only 25 away.
    TileGrid walls;
    walls.resize(8, 6);
    for (const glm::ivec2 cell : {glm::ivec2{4, 4}, glm::ivec2{4, 5}, glm::ivec2{5, 0}, glm::ivec2{5, 1}})
        walls.setTile(cell.x, cell.y, TileEmpty);
    EXPECT_EQ(nearestFreeCell(walls, {0, 1}, CharacterHalfSize), glm::ivec2(5, 1));
}

}  // namespace
