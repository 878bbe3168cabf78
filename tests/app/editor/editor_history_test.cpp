// The editor's designer tools inside a GL-free playing state: gap-free strokes, undo and
// redo, X, the save and load messages and the route check.
#include <sys/stat.h>
#include <unistd.h>

#include <SFML/Window/Keyboard.hpp>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/editor/editor_fixture.h"
#include "app/level/LevelFile.h"
#include "support/SFile.h"
#include "world/EHatman.h"
#include "world/EProjectile.h"
#include "world/world_fixture.h"

namespace {

// SFML key codes.
constexpr int KeyD = sf::Keyboard::D, KeyH = sf::Keyboard::H, KeyL = sf::Keyboard::L, KeyS = sf::Keyboard::S,
              KeyV = sf::Keyboard::V, KeyX = sf::Keyboard::X, KeyY = sf::Keyboard::Y, KeyZ = sf::Keyboard::Z;
// In SFML 2 the letters A to Z take the codes 0 to 25, so the digit row starts at 26.
constexpr int Num0 = 26, Num1 = 27, Num2 = 28, Num3 = 29, Num4 = 30;

// Drives the editor the way the game does: the pointer and buttons are set first, then a step of
// the playing state acts on them, while keys go straight to the key handlers. Results are read
// back from the world, the undo history and the status line.
class EditorToolsTest : public WorldTest {
protected:
    // The base fixture has to run first because it provides the playing state used below. The D
    // key then switches from play to the editor, and the assertion stops a test whose key presses
    // would otherwise reach play.
    void SetUp() override {
        WorldTest::SetUp();
        // Cells below are counted from the window's corner at the level's corner.
        playing->camera = {0.f, 0.f};
        playing->enter();
        playing->onKey(KeyD);
        ASSERT_TRUE(playing->editMode);
    }
    // The first argument of mouseButton picks the right button, the second says whether it is
    // down. Both are let go here, so a test that stops in the middle of a drag does not leave one
    // held.
    void TearDown() override {
        mouseButton(false, false);
        mouseButton(true, false);
        std::error_code ignored;
        std::filesystem::permissions("Level.lvl", std::filesystem::perms::owner_all, ignored);
        WorldTest::TearDown();
    }

    // Takes window pixels. The world is drawn at twice its size, so a 16 pixel tile covers 32
    // window pixels: the point (64, 40) is cell (2, 1) and world position (32, 20).
    void cursorAt(int x, int y) { gHandler.setMousePosition(x, y); }
    void frame() { playing->step(Step, {}); }
    // A stroke with the left button through the given window points, one frame each.
    void stroke(std::initializer_list<glm::ivec2> points) {
        cursorAt(points.begin()->x, points.begin()->y);  // the press is where the pointer is
        mouseButton(false, true);
        // The first point is visited again here, so even a stroke of a single point gets one frame
        // with the button down.
        for (glm::ivec2 p : points) {
            cursorAt(p.x, p.y);
            frame();
        }
        // The release gets a frame of its own, so the stroke is over before the caller looks at
        // the history.
        mouseButton(false, false);
        frame();
    }
    // The chord as its key event carries it: the real keyboard holds nothing by now.
    void ctrl(int key, bool shift = false) {
        playing->onKeyPress(key, {true, shift});
        frame();  // deletes what was taken out
    }
    // Takes a snapshot for comparing. The entity ids are kept in list order, so two snapshots are
    // equal only if the same entities stand in the same order, not merely equal ones in the same
    // places. The player's position has its own field, so the player is left out of the others.
    LevelState level() const {
        LevelState state{playing->tileMap.tiles, player->position, {}, {}};
        for (const Entity* e : playing->entities) {
            state.ids.push_back(e->entityId);  // an undone removal brings back the same entity
            if (e != player) state.others.push_back({e->typeId(), static_cast<const EObject*>(e)->position});
        }
        return state;
    }
    int count(std::uint8_t kind) const {
        return static_cast<int>(
            std::count(playing->tileMap.tiles.begin(), playing->tileMap.tiles.end(), kind));
    }
};

// Each case runs one editing sequence, undoes all of it, redoes all of it and undoes it again. The
// cases share one world, so each must leave the level, the tool and the history as the next one
// expects them.
TEST_F(EditorToolsTest, EditSequencesUndoToTheStartAndRedoToTheEnd) {
    struct Case {
        const char* name;
        int steps;  // undo steps the sequence makes
        std::function<void()> edit;
    };
    const Case cases[] = {
        {"one stroke over tiles painted before and after", 1,
         [this] {
             // The pointer runs over cells 2 to 6 of row 1 and back while the button stays down,
             // which has to count as one undo step.
             stroke({{64, 40}, {200, 40}, {200, 40}, {64, 40}});  // back over its own cells
         }},
        {"brush changed within a stroke, then erased", 2,
         [this] {
             mouseButton(false, true);
             cursorAt(64, 40);
             frame();
             // The brush changes while the button is still held. The drag from cell 2 to cell 5 is
             // still one step, and the erasing stroke down column 3 is the second.
             playing->onKey(Num3);
             cursorAt(160, 40);
             frame();
             mouseButton(false, false);
             frame();
             playing->onKey(Num0);
             stroke({{96, 40}, {96, 100}});
         }},
        {"two Hatmen placed, one removed with X", 3,
         [this] {
             cursorAt(300, 200);
             playing->onKey(KeyH);
             cursorAt(500, 200);
             playing->onKey(KeyH);
             cursorAt(300, 200);
             playing->onKey(KeyX);
         }},
        {"player dragged with the other button", 1,
         [this] {
             mouseButton(true, true);
             // Three frames of movement with the right button held make one step, not three.
             for (int x : {100, 200, 300}) {
                 cursorAt(x, 200);
                 frame();
             }
             mouseButton(true, false);
             frame();
         }},
        {"filled with K, then a hollow rectangle with R and Shift", 2,
         [this] {
             playing->onKey(Num3);  // spikes fill the empty level, walls draw over them
             playing->onKey(sf::Keyboard::K);
             stroke({{300, 400}});
             playing->onKey(Num2);
             playing->onKey(sf::Keyboard::R);
             // The corners (100, 100) and (260, 228) fall in cells (3, 3) and (8, 7).
             cursorAt(100, 100);
             mouseButton(false, true);
             cursorAt(260, 228);
             frame();
             // Shift is set only around the release and cleared before the next frame, so it
             // counts only for what the release itself does.
             game->modifiers.shift = true;
             mouseButton(false, false);
             game->modifiers = {};
             frame();
             // The chosen tool outlives the case, so the pencil is taken up again for the strokes
             // of later cases.
             playing->onKey(sf::Keyboard::B);
         }},
        {"cut with the select tool, pasted elsewhere and flipped there", 5,
         [this] {
             // The five steps are the Hatman, the stroke, the cut, the paste and the flip;
             // dragging out a selection is not a step. The first selection covers cells 8 to 10 by
             // 5 to 7, which holds both the stroke in row 6 and the Hatman at world (150, 100).
             cursorAt(300, 200);
             playing->onKey(KeyH);
             stroke({{280, 220}, {330, 220}});
             playing->onKey(sf::Keyboard::E);
             stroke({{270, 180}, {340, 230}});
             ctrl(KeyX);
             ctrl(KeyV);
             cursorAt(600, 300);
             frame();
             stroke({{600, 300}});
             stroke({{580, 280}, {660, 340}});
             playing->onKey(sf::Keyboard::F);
             frame();
             // Lets go of the selection, so that none is left over when the next case starts.
             playing->editor.cancelRegion();
             playing->onKey(sf::Keyboard::B);
         }},
        {"level loaded with L over edits", 3,
         [this] {
             // The file: a spike, a Hatman and the player at (77, 88).
             {
                 LevelFile file;
                 // Tiles are stored row by row, 256 to a row, so this index is column 9 of row 9.
                 file.tiles[9 + 256 * 9] = TileSpike;
                 file.player = {77.f, 88.f};
                 file.records.push_back({TypeHatman, {40.f, 40.f}});
                 SFile out;
                 out.open("Level.lvl", false);
                 file.write(out);
                 // The file has to be closed before the L key below reads it.
                 out.close();
             }
             stroke({{0, 0}, {0, 100}});
             cursorAt(500, 300);
             playing->onKey(KeyH);
             // Loading counts as one step on top of the stroke and the Hatman, so undo can bring
             // back the edits that the file replaced.
             playing->onKey(KeyL);
             frame();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts with the wall brush, since an earlier one may have left another.
        playing->onKey(Num2);
        const LevelState before = level();
        c.edit();
        frame();
        const LevelState after = level();
        // Without this check a sequence that did nothing would pass the undo and redo comparisons.
        ASSERT_FALSE(after == before) << "the sequence changed nothing";
        EXPECT_EQ(playing->editor.session.history.undoSteps(), static_cast<std::size_t>(c.steps));

        for (int i = 0; i < c.steps; ++i) ctrl(KeyZ);
        EXPECT_TRUE(level() == before) << "undo";
        ctrl(KeyZ);  // nothing left: changes nothing
        EXPECT_TRUE(level() == before);
        // Alternates the two redo chords: step 0 sends Ctrl+Shift+Z, step 1 Ctrl+Y, and so on. A
        // case with a single step therefore tries only Ctrl+Shift+Z.
        for (int i = 0; i < c.steps; ++i) ctrl(i % 2 ? KeyY : KeyZ, i % 2 == 0);  // Ctrl+Y and Ctrl+Shift+Z
        EXPECT_TRUE(level() == after) << "redo";
        for (int i = 0; i < c.steps; ++i) ctrl(KeyZ);  // back to the start for the next case
        // The undone steps are still waiting for redo; clearing them lets the next case count its
        // steps from zero.
        playing->editor.session.history.clear();
    }
}

// The strokes at x 10, 50 and 90 paint cells 0, 1 and 2 of the top row. The second is undone
// before the third is made, so walls remain in cells 0 and 2 only.
TEST_F(EditorToolsTest, NewEditAfterUndoDropsRedoAndSavingKeepsHistory) {
    playing->onKey(Num2);
    stroke({{10, 10}});
    stroke({{50, 10}});
    ctrl(KeyZ);
    EXPECT_EQ(playing->editor.session.history.redoSteps(), 1u);
    playing->onKey(KeyS);
    EXPECT_EQ(playing->editor.session.history.redoSteps(), 1u);
    EXPECT_EQ(playing->editor.session.history.undoSteps(), 1u);

    stroke({{90, 10}});  // a new edit
    EXPECT_EQ(playing->editor.session.history.redoSteps(), 0u);
    ctrl(KeyY);
    EXPECT_EQ(playing->tileMap.getTile(1, 0), TileEmpty);  // the undone stroke stays undone
    EXPECT_EQ(count(TileWall), 2);

    // Z and Y without Ctrl do nothing; 200 steps are kept.
    playing->onKey(KeyZ);
    EXPECT_EQ(count(TileWall), 2);
    for (int i = 0; i < 200; ++i) {
        // The brush alternates between floor and wall, so each stroke really changes cell (5, 0)
        // and makes a step.
        playing->onKey(i % 2 ? Num2 : Num1);
        stroke({{170, 10}});
    }
    // The cell is empty again only if all 200 steps were kept. With 199, the oldest stroke could
    // not be undone and its floor would remain.
    for (int i = 0; i < 200; ++i) ctrl(KeyZ);
    EXPECT_EQ(playing->tileMap.getTile(5, 0), TileEmpty);
    EXPECT_EQ(count(TileWall), 2);
    EXPECT_EQ(playing->tileMap.getTile(0, 0), TileWall);
}

// The pointer jumps across the window between two frames, so the cells in between have to be
// filled in by the editor.
TEST_F(EditorToolsTest, FastStrokeLeavesNoGap) {
    struct Case {
        glm::ivec2 from, to;  // window pixels, two frames
        glm::ivec2 fromCell, toCell;
    };
    const Case cases[] = {
        {{10, 10}, {790, 10}, {0, 0}, {24, 0}},
        {{10, 10}, {10, 630}, {0, 0}, {0, 19}},
        {{790, 630}, {10, 10}, {24, 19}, {0, 0}},
        {{10, 630}, {400, 10}, {0, 19}, {12, 0}},
    };
    playing->onKey(Num2);
    for (const Case& c : cases) {
        // Writes the tiles directly, without going through the editor, so each line is counted on
        // an empty level.
        std::fill(playing->tileMap.tiles.begin(), playing->tileMap.tiles.end(), std::uint8_t{TileEmpty});
        stroke({c.from, c.to});
        const glm::ivec2 span = glm::abs(c.toCell - c.fromCell);
        // A line without gaps or doubled corners has one cell for each step along its longer side.
        // From (0, 19) to (12, 0) the spans are 12 and 19, which makes 20 cells.
        EXPECT_EQ(count(TileWall), std::max(span.x, span.y) + 1) << c.to.x << "," << c.to.y;
        // Every column (or row) of the line holds a painted cell.
        for (int x = std::min(c.fromCell.x, c.toCell.x); x <= std::max(c.fromCell.x, c.toCell.x); ++x) {
            bool any = false;
            for (int y = 0; y < 20; ++y) any = any || playing->tileMap.getTile(x, y) == TileWall;
            EXPECT_TRUE(any) << "gap in column " << x;
        }
    }
}

TEST_F(EditorToolsTest, XRemovesTheTopmostEntityUnderTheCursorAndNeverThePlayer) {
    playing->entities.insert(playing->entities.begin(), player);  // the player is in the list here
    EHatman* below = spawn<EHatman>({150.f, 100.f});
    // Four pixels from the first Hatman, so both lie under the cursor; the one spawned later
    // counts as the topmost.
    EHatman* above = spawn<EHatman>({154.f, 100.f});
    EProjectile* cloud = spawn<EProjectile>({300.f, 100.f});
    player->setPosition({200.f, 100.f});

    cursorAt(300, 200);  // world (150, 100): both Hatmen
    playing->onKey(KeyX);
    // The removed entity is deleted during the step, so the checks on what is alive have to come
    // after it.
    frame();
    EXPECT_FALSE(alive(above));
    EXPECT_TRUE(alive(below));
    cursorAt(600, 200);  // the cloud
    playing->onKey(KeyX);
    frame();
    EXPECT_FALSE(alive(cloud));
    cursorAt(400, 200);  // the player only
    playing->onKey(KeyX);
    cursorAt(700, 500);  // nothing
    playing->onKey(KeyX);
    frame();
    EXPECT_TRUE(alive(player));
    EXPECT_TRUE(alive(below));
    // Only the Hatman and the cloud were removed; pressing X over the player or over nothing adds
    // no step.
    EXPECT_EQ(playing->editor.session.history.undoSteps(), 2u);
}

TEST_F(EditorToolsTest, StatusLineNamesTheBrushAndSaveAndLoadSayHowTheyWent) {
    frame();
    EXPECT_NE(playing->editor.status.statusText().find("Brush: Floor"), std::string::npos);
    playing->onKey(Num0);
    frame();
    EXPECT_NE(playing->editor.status.statusText().find("Brush: Erase"), std::string::npos);

    playing->onKey(KeyS);
    EXPECT_EQ(playing->editor.status.messageText(), "Saved Level.lvl (16396 bytes)");
    // The message runs out with the game's own time, so stepping frames is enough and the test
    // does not wait.
    for (int i = 0; i < 130; ++i) frame();  // over 2 s
    EXPECT_EQ(playing->editor.status.messageText(), "");
    playing->onKey(KeyL);
    EXPECT_EQ(playing->editor.status.messageText(), "Loaded Level.lvl");

    std::filesystem::resize_file("Level.lvl", 100);
    playing->onKey(KeyL);
    EXPECT_EQ(playing->editor.status.messageText(),
              "Could not load Level.lvl: too short for a level (100 bytes)");
    std::filesystem::remove("Level.lvl");
    playing->onKey(KeyL);
    EXPECT_EQ(playing->editor.status.messageText(), "Could not load Level.lvl: No such file or directory");
    EXPECT_FALSE(std::filesystem::exists("Level.lvl"));  // loading creates nothing
}

// Each case makes the operating system refuse the save for a different reason. The reason must
// reach both the status line and the error output.
TEST_F(EditorToolsTest, FailedSaveSaysSoAndNeverLooksSaved) {
    struct Case {
        const char* name;
        std::function<bool()> prepare;  // false: cannot be set up here
        const char* reason;
    };
    const Case cases[] = {
        {"read-only file",
         [] {
             // The temporary stream is closed at the end of this statement, before the write
             // permission is taken away.
             std::ofstream("Level.lvl") << "old";
             std::filesystem::permissions("Level.lvl", std::filesystem::perms::owner_read);
             return geteuid() != 0;  // root writes anyway
         },
         "Permission denied"},
        {"full disk",
         [] {
             // On Linux this device can be opened, but every write to it fails as if the disk were
             // full.
             std::filesystem::create_symlink("/dev/full", "Level.lvl");
             return true;
         },
         "No space left on device"},
        {"a folder in the way",
         [] {
             std::filesystem::create_directory("Level.lvl");
             return true;
         },
         "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        std::filesystem::permissions("Level.lvl", std::filesystem::perms::owner_all, ignored);
        // The case before may have left a file, a link or a folder. For a link, only the link
        // itself is removed, not what it points to.
        std::filesystem::remove_all("Level.lvl", ignored);
        if (!c.prepare()) continue;
        // Capturing starts only after the setup has succeeded, so a skipped case leaves no capture
        // open.
        testing::internal::CaptureStderr();
        playing->onKey(KeyS);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(playing->editor.status.messageText(), std::string("Could not save Level.lvl: ") + c.reason);
        EXPECT_NE(err.find(std::string("Could not save Level.lvl: ") + c.reason), std::string::npos) << err;
    }
}

TEST_F(EditorToolsTest, VChecksInSlicesAndShowsTheAnswer) {
    // A floor from the player to a flag, then the same with a spike pit no jump clears.
    paintRow(50, 0, 30, TileFloor);
    // The flag stands in row 49, right on the floor of row 50. The player starts at (128, 784),
    // which is column 8 of the same row.
    playing->tileMap.setTile(20, 49, TileWin);
    player->setPosition({128.f, 784.f});
    playing->onKey(KeyV);
    EXPECT_EQ(playing->editor.status.messageText(), "Checking...");
    // The check advances only as frames are stepped. The limit makes a check that never ends fail
    // the test instead of hanging it.
    for (int i = 0; i < 600 && playing->editor.routes.checking(); ++i) frame();
    EXPECT_TRUE(playing->editor.routes.verdict.check().result().routeFound);
    // Holding Right wins it too: that is the answer, and its way is drawn.
    EXPECT_EQ(
        playing->editor.status.messageText().rfind("Won by holding Right: this level needs no skill", 0), 0u)
        << playing->editor.status.messageText();
    ASSERT_NE(playing->editor.overlay.route, nullptr);
    EXPECT_TRUE(playing->editor.overlay.routeReachesWin);

    playing->onKey(Num3);  // spikes
    // The edited cell (0, 0) is far from the route, yet any edit has to take the old answer off
    // the screen.
    stroke({{10, 10}});
    EXPECT_EQ(playing->editor.overlay.route, nullptr) << "an edit hides the old answer";
    // Turns ten floor cells, columns 10 to 19, into a pit 160 world pixels wide that ends just
    // before the flag's column.
    for (int x = 10; x < 20; ++x) playing->tileMap.setTile(x, 50, TileSpike);
    playing->onKey(KeyV);
    for (int i = 0; i < 6000 && playing->editor.routes.checking(); ++i) frame();
    EXPECT_FALSE(playing->editor.routes.verdict.check().result().routeFound);
    EXPECT_EQ(playing->editor.status.messageText().rfind("No route to Win", 0), 0u);
    // Without a way to the flag a route is still drawn, so the flag checked at the end is what
    // tells it from a winning one.
    ASSERT_NE(playing->editor.overlay.route, nullptr);
    EXPECT_LT(playing->editor.routes.verdict.check().result().nearest.x,
              19 * 16.f);  // stuck over or before the pit
    EXPECT_FALSE(playing->editor.overlay.routeReachesWin);
}

}  // namespace
