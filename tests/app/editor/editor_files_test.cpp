// Level files by name in the editor: the save-as name rules, the save-as field and its
// replace question, the open list, and the unsaved mark on the status line.
#include <gmock/gmock.h>

#include <SFML/Window/Keyboard.hpp>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "app/editor/EditHistory.h"
#include "app/editor/LevelName.h"
#include "app/editor/LevelNameField.h"
#include "app/level/LevelStore.h"
#include "app/menus/LevelChooser.h"
#include "file_bytes.h"
#include "ui/SClipboard.h"
#include "world/world_fixture.h"

namespace {

using K = sf::Keyboard;
using testing::HasSubstr;
using testing::StartsWith;
namespace fs = std::filesystem;

// An accepted name yields a file and an empty error, a refused one an empty file and a reason. The
// limit counts the name without its extension: 64 characters plus ".lvl" pass, 65 do not.
TEST(LevelName, AcceptsOnlyPlainNamesInTheWorkingDirectory) {
    const std::string longest(LevelName::MaxChars, 'a');
    struct Case {
        const char* name;
        std::string typed;
        std::string file;   // empty: refused
        std::string error;  // part of the refusal
    };
    // One ".lvl" at the end is taken off before the characters are checked, so "a.lvl.lvl" still
    // has a dot and is refused. ".lvl" alone is refused for its dot as well, not as an empty name.
    // Characters outside plain text are named by their byte value: the newline is 10, and the
    // accented letter is refused at its first byte, 0xC3, which is 195.
    const Case cases[] = {
        {"letters and digits", "Level2", "Level2.lvl", ""},
        {"space, hyphen, underscore", "my level-2_b", "my level-2_b.lvl", ""},
        {"spaces at the ends dropped", "  Cave  ", "Cave.lvl", ""},
        {".lvl appended once", "Cave.lvl", "Cave.lvl", ""},
        {"64 characters", longest, longest + ".lvl", ""},
        {"64 characters and .lvl", longest + ".lvl", longest + ".lvl", ""},
        {"parent folder", "../x", "", "\".\" cannot be in a level name"},
        {"a folder", "a/b", "", "\"/\" cannot be in a level name"},
        {"backslash", "a\\b", "", "\"\\\" cannot be in a level name"},
        {"65 characters", longest + "a", "", "at most 64 characters, not 65"},
        {"empty", "", "", "Type a name"},
        {"spaces only", "   ", "", "Type a name"},
        {"the extension alone", ".lvl", "", "\".\" cannot be in a level name"},
        {"a dot inside", "a.b", "", "\".\" cannot be in a level name"},
        {"two extensions", "a.lvl.lvl", "", "\".\" cannot be in a level name"},
        {"a control character", "a\nb", "", "character 10 cannot be in a level name"},
        {"UTF-8", "caf\xC3\xA9", "", "character 195 cannot be in a level name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelName name = LevelName::from(c.typed);
        EXPECT_EQ(name.file, c.file);
        // The branch is needed because HasSubstr of an empty string matches every text, so an
        // accepted name with a stray error would pass.
        if (c.error.empty())
            EXPECT_EQ(name.error, "");
        else
            EXPECT_THAT(name.error, HasSubstr(c.error));
    }
}

TEST(EditHistoryPosition, NamesTheLevelAcrossUndoRedoNewEditsAndTrimming) {
    EditHistory history;
    // With room for two steps, a third one pushes out the oldest, which the second half of the
    // test relies on.
    history.limit = 2;
    // Every step holds the same tile change, so positions that differ cannot owe it to the steps'
    // contents.
    auto edit = [&history] {
        EditStep step;
        step.tiles.push_back({0, 0, 1});
        history.record(std::move(step));
    };
    const std::uint64_t start = history.position();
    edit();
    const std::uint64_t first = history.position();
    EXPECT_NE(first, start);
    history.undo();
    EXPECT_EQ(history.position(), start);
    edit();  // drops the undone step: its position never comes back
    EXPECT_NE(history.position(), first);
    EXPECT_NE(history.position(), start);

    // Three steps have been recorded on this line of history by the end of the next two edits: the
    // saved one, then two more. The limit keeps the last two. Undoing both leaves nothing to undo,
    // yet the position must equal `saved`, so a position has to outlive the step that led to it.
    const std::uint64_t saved = history.position();
    edit();
    edit();  // the saved step itself falls out of the kept two
    history.undo();
    history.undo();
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(history.position(), saved);
    history.redo();
    const std::uint64_t before = history.position();
    history.clear();  // forgetting the steps changes no level
    EXPECT_EQ(history.position(), before);
}

// A clipboard in memory.
class HeldClipboard : public ClipboardBackend {
public:
    std::string read() override { return text; }
    // The text is stored first, so the pointer handed to `prepared` points into the member and
    // stays good after the call, until the next write.
    void write(const std::string& t, const std::function<void(const char*)>& prepared) override {
        text = t;
        prepared(text.c_str());
    }
    std::string text;
};

// Drives the editor as a player would, with key events and mouse buttons followed by a frame. The
// clipboard's backend is swapped for one in memory, so tests neither read nor overwrite the
// system's clipboard.
class EditorFilesTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        playing->camera = {0.f, 0.f};
        playing->enter();
        // setBackend hands back the backend it replaces, kept here for TearDown. This comes before
        // the assertion, so TearDown has one to restore even when edit mode was not reached.
        previousClipboard = clipboard.setBackend(std::make_unique<HeldClipboard>());
        key(K::D);
        ASSERT_TRUE(playing->editMode);
    }
    void TearDown() override {
        clipboard.setBackend(std::move(previousClipboard));
        mouseButton(false, false);
        WorldTest::TearDown();
    }

    LevelEditor& editor() { return playing->editor; }
    void frame() { playing->step(Step, {}); }
    // A key event through the renderer, to every listener as the game sends it, then a frame.
    void key(int code, bool control = false, bool shift = false) {
        gHandler.handleKeyPressed(code, true, {control, shift});
        frame();
    }
    // Types letters, digits, spaces, '-' and '.' as keys; capitals with Shift.
    void type(const std::string& text) {
        // SFML numbers its letter keys in order, and its digit keys too, so 'd' becomes K::A + 3,
        // which is K::D. A character with no branch here, such as '/', is skipped without notice.
        // All the keys arrive before the single frame at the end.
        for (char c : text) {
            if (c >= 'a' && c <= 'z') gHandler.handleKeyPressed(K::A + (c - 'a'), true, {});
            if (c >= 'A' && c <= 'Z') gHandler.handleKeyPressed(K::A + (c - 'A'), true, {false, true});
            if (c >= '0' && c <= '9') gHandler.handleKeyPressed(K::Num0 + (c - '0'), true, {});
            if (c == ' ') gHandler.handleKeyPressed(K::Space, true, {});
            if (c == '-') gHandler.handleKeyPressed(K::Hyphen, true, {});
            if (c == '.') gHandler.handleKeyPressed(K::Period, true, {});
        }
        frame();
    }
    // Ends with Enter, which saves at once only when no other file has that name. Otherwise the
    // field stays open with its replace question, and the caller has to answer it.
    void saveAs(const std::string& name) {
        key(K::S, true, true);
        type(name);
        key(K::Enter);
    }
    // A stroke of the left button over the level's top-left cells.
    void paintSome() {
        // Press, drag and release each get a frame of their own, so that the editor sees all
        // three. Calling this twice with the same brush paints the same tiles again, which does
        // not count as an edit.
        gHandler.setMousePosition(10, 10);
        mouseButton(false, true);
        frame();
        gHandler.setMousePosition(100, 10);
        frame();
        mouseButton(false, false);
        frame();
    }
    std::string statusLine() { return editor().status.statusText(); }
    std::string message() { return editor().status.messageText(); }

    std::unique_ptr<ClipboardBackend> previousClipboard;
};

// Follows one save-as from the chord to the written file, then saves again with plain S to show
// that the new name has become the editor's own and Level.lvl is not touched.
TEST_F(EditorFilesTest, SaveAsWritesTheTypedNameAndMakesItTheEditorsFile) {
    paintSome();
    key(K::S, true, true);
    ASSERT_TRUE(editor().files.nameField);
    EXPECT_EQ(gHandler.focusedField(), editor().files.nameField.get());
    EXPECT_EQ(editor().files.nameField->name(), "") << "the opening chord types nothing";
    // Editor and play keys type: no save, no brush, no leaving, no pause.
    type("Sd2 p-");
    EXPECT_EQ(editor().files.nameField->name(), "Sd2 p-");
    EXPECT_TRUE(playing->editMode);
    EXPECT_FALSE(playing->paused);
    EXPECT_EQ(editor().brush, 0);
    EXPECT_FALSE(fs::exists("Level.lvl"));
    EXPECT_TRUE(playing->takesEveryKey()) << "M types rather than mutes";
    // Backspace removes the hyphen typed last, so "Sd2 p-" is saved as "Sd2 p.lvl".
    key(K::Backspace);
    key(K::Enter);

    EXPECT_FALSE(editor().files.nameField);
    EXPECT_EQ(gHandler.focusedField(), nullptr);
    EXPECT_EQ(editor().session.filePath, "Sd2 p.lvl");
    EXPECT_EQ(message(), "Saved Sd2 p.lvl (16396 bytes)");
    // A second save of the same level, made outside the editor, gives the bytes to compare with.
    // Nothing may edit the level between the two saves.
    ASSERT_TRUE(saveLevelOf(*playing, "Expected.lvl").ok);
    EXPECT_EQ(fileBytes("Sd2 p.lvl"), fileBytes("Expected.lvl"));
    EXPECT_THAT(statusLine(), StartsWith("Sd2 p.lvl | Brush: Floor"));
    EXPECT_FALSE(playing->takesEveryKey());

    paintSome();
    key(K::S);  // S saves to the new file now
    EXPECT_EQ(message(), "Saved Sd2 p.lvl (16396 bytes)");
    EXPECT_FALSE(fs::exists("Level.lvl"));
}

TEST_F(EditorFilesTest, RefusedNamesSayWhyAndKeepTheFieldOpen) {
    // Goes through the clipboard because type() has no key for '/'. It also shows that pasted text
    // meets the same name rules as typed text.
    clipboard.set("../up");
    key(K::S, true, true);
    key(K::V, true);  // pasted, not typed
    EXPECT_EQ(editor().files.nameField->name(), "../up");
    key(K::Enter);
    ASSERT_TRUE(editor().files.nameField);
    EXPECT_THAT(message(), HasSubstr("\".\" cannot be in a level name"));
    EXPECT_EQ(editor().session.filePath, "Level.lvl");

    key(K::Escape);
    EXPECT_FALSE(editor().files.nameField);
    EXPECT_EQ(message(), "Save as cancelled");
    EXPECT_TRUE(playing->editMode) << "Escape only closed the field";
    EXPECT_FALSE(playing->paused);
    EXPECT_FALSE(fs::exists("up.lvl") || fs::exists("../up.lvl")) << "nothing written";
}

TEST_F(EditorFilesTest, ReplacingAnotherFileTakesASecondChord) {
    // The temporary stream closes at the end of the statement, so the three bytes are on disk
    // before the save looks for the file.
    std::ofstream("Level2.lvl") << "old";
    saveAs("Level2");
    EXPECT_EQ(message(), "Level2.lvl exists: Ctrl+Shift+S again to replace it");
    key(K::Enter);  // Enter only asks again
    EXPECT_EQ(fileBytes("Level2.lvl"), "old");
    ASSERT_TRUE(editor().files.nameField);

    // The same chord that opens the field confirms the replacement while the question stands. The
    // size checked below shows that the three old bytes gave way to a whole level.
    key(K::S, true, true);
    EXPECT_FALSE(editor().files.nameField);
    EXPECT_EQ(fileBytes("Level2.lvl").size(), 16396u);
    EXPECT_EQ(editor().session.filePath, "Level2.lvl");

    // The editor's own file is saved over at once; the chord alone replaces nothing unasked.
    saveAs("Level2.lvl");
    EXPECT_EQ(message(), "Saved Level2.lvl (16396 bytes)");
    // Both files must exist. If Otherx.lvl did not, the last chord would have nothing to ask
    // about, and the test could not tell a fresh question from a leftover confirmation.
    std::ofstream("Other.lvl") << "old";
    std::ofstream("Otherx.lvl") << "old";
    key(K::S, true, true);
    type("Other");
    key(K::S, true, true);
    EXPECT_EQ(message(), "Other.lvl exists: Ctrl+Shift+S again to replace it");
    type("x");  // the ask was for Other.lvl, not for this name
    key(K::S, true, true);
    EXPECT_EQ(message(), "Otherx.lvl exists: Ctrl+Shift+S again to replace it");
    EXPECT_EQ(fileBytes("Other.lvl"), "old");
    EXPECT_EQ(fileBytes("Otherx.lvl"), "old");
}

TEST_F(EditorFilesTest, OpenListsTheLevelsAndLoadsThePickAsLDoes) {
    // The two saved levels differ in the top row alone, walls in Level3.lvl and empty cells in
    // Level.lvl, so the tile at (9, 0) later tells which one is loaded.
    paintRow(0, 0, 9, TileWall);
    ASSERT_TRUE(saveLevelOf(*playing, "Level3.lvl").ok);
    paintRow(0, 0, 9, TileEmpty);
    ASSERT_TRUE(saveLevelOf(*playing, "Level.lvl").ok);
    // Has the extension but not the contents of a level, so the list below must leave it out.
    std::ofstream("Short.lvl") << "not a level";

    key(K::O, true);
    ASSERT_TRUE(editor().files.openList);
    EXPECT_EQ(editor().files.openList->files, (std::vector<std::string>{"Level.lvl", "Level3.lvl"}));
    EXPECT_FALSE(playing->toggles.slow) << "Ctrl+O is no slow-motion key here";
    key(K::L);  // the list takes the editor's keys
    EXPECT_THAT(message(), StartsWith("Open:"));

    // A click on the second entry's row; the button still held over the level afterwards
    // paints nothing, since the press belonged to the list.
    const LevelChooser& list = *editor().files.openList;
    // 2.5 heights down is the middle of the third row: one row comes before the files, then
    // Level.lvl, then Level3.lvl. `list` refers to the open list, which the click closes, so its
    // position is read before the button goes down.
    gHandler.setMousePosition(static_cast<int>(list.position.x) + 20,
                              static_cast<int>(list.position.y + 2.5f * list.height));
    mouseButton(false, true);
    frame();
    frame();
    mouseButton(false, false);
    frame();

    EXPECT_FALSE(editor().files.openList);
    EXPECT_EQ(editor().session.filePath, "Level3.lvl");
    EXPECT_EQ(playing->tileMap.getTile(9, 0), TileWall);
    // Dividing by the 16-pixel tile size and dropping the fraction gives the cell under the
    // cursor: world position (100, 40) is cell (6, 2).
    const glm::ivec2 clicked = glm::ivec2(editor().cursorWorld() / 16.f);
    EXPECT_EQ(playing->tileMap.getTile(clicked.x, clicked.y), TileEmpty) << "the click painted nothing";
    EXPECT_EQ(message(), "Loaded Level3.lvl");
    EXPECT_THAT(statusLine(), StartsWith("Level3.lvl | "));
    // The load is a single undo step, which brings back the empty top row that was there before
    // it.
    key(K::Z, true);
    EXPECT_EQ(message(), "Undid: level load");
    EXPECT_EQ(playing->tileMap.getTile(9, 0), TileEmpty);
}

// Goes through the ways the list can close: Escape, a click outside it, and a pick whose file has
// gone. The last one must leave level, file name and unsaved mark alone.
TEST_F(EditorFilesTest, OpenByKeysClosesByEscapeOrAClickOutsideAndAFailedLoadChangesNothing) {
    ASSERT_TRUE(saveLevelOf(*playing, "Level2.lvl").ok);
    ASSERT_TRUE(saveLevelOf(*playing, "Level4.lvl").ok);

    key(K::O, true);
    key(K::Escape);
    EXPECT_FALSE(editor().files.openList);
    EXPECT_FALSE(playing->paused) << "Escape only closed the list";

    key(K::O, true);
    gHandler.setMousePosition(700, 600);
    mouseButton(false, true);
    frame();
    EXPECT_FALSE(editor().files.openList);
    mouseButton(false, false);
    frame();  // the click is over: the buttons paint again

    // Gives the level an unsaved change first, so that a failed load which replaced tiles or
    // cleared the mark would show in the checks at the end.
    paintSome();
    key(K::O, true);
    key(K::Up);  // round to the last
    EXPECT_EQ(editor().files.openList->getSelected(), "Level4.lvl");
    // From Level4.lvl the first Down goes past the end of the list, and the second stops at
    // Level2.lvl.
    key(K::Down);
    key(K::Down);
    EXPECT_EQ(editor().files.openList->getSelected(), "Level2.lvl");
    // Removed after the list was filled, so the pick is still offered and only the load itself can
    // fail.
    fs::remove("Level2.lvl");
    key(K::Enter);
    EXPECT_FALSE(editor().files.openList);
    EXPECT_EQ(message(), "Could not load Level2.lvl: No such file or directory");
    EXPECT_EQ(editor().session.filePath, "Level.lvl");
    EXPECT_EQ(playing->tileMap.getTile(1, 0), TileFloor) << "the level stays as it was";
    EXPECT_THAT(statusLine(), StartsWith("Level.lvl* | "));
}

TEST_F(EditorFilesTest, UnsavedMarkFollowsEditsSavesLoadsAndUndo) {
    frame();
    EXPECT_THAT(statusLine(), StartsWith("Level.lvl | "));
    struct Action {
        const char* what;
        std::function<void()> act;
        bool unsaved;
    };
    // The actions run in order, each on the state the one before left. S clears the mark and the
    // Hatman sets it; undo returns to the saved state and clears it, redo sets it again. Undoing
    // the load brings back the level with the unsaved Hatman, so the mark returns, and redoing the
    // load clears it.
    const Action steps[] = {
        {"an edit", [this] { paintSome(); }, true},
        {"S", [this] { key(K::S); }, false},
        {"another edit", [this] { paintSome(); }, false},  // the same tiles again: no edit
        {"a Hatman", [this] { key(K::H); }, true},
        {"undo back to the save", [this] { key(K::Z, true); }, false},
        {"redo", [this] { key(K::Y, true); }, true},
        {"L", [this] { key(K::L); }, false},
        {"undo of the load", [this] { key(K::Z, true); }, true},
        {"redo of the load", [this] { key(K::Y, true); }, false},
        {"a new edit", [this] { key(K::H); }, true},
        {"save as", [this] { saveAs("Copy"); }, false},
    };
    for (const Action& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(editor().unsaved(), s.unsaved);
        // Read after the action, because the last one changes the editor's file to Copy.lvl.
        const std::string file = editor().session.filePath + (s.unsaved ? "* | " : " | ");
        EXPECT_THAT(statusLine(), StartsWith(file));
    }
}

TEST(NewLevel, IsEmptyButForAFloorJaneStandsOn) {
    const LevelFile level = newLevel();
    EXPECT_EQ(level.player, LevelPlayerStart);
    EXPECT_TRUE(level.records.empty());
    // The start position is the centre of Jane's box, so adding half her height gives the level of
    // her feet, and the floor must fill the row found there.
    const int floorRow = cellOf(LevelPlayerStart.y + CharacterHalfSize.y);
    // ASSERT stops at the first wrong cell, where EXPECT would report every cell of a misplaced
    // row.
    for (std::uint32_t row = 0; row < LevelRows; ++row)
        for (std::uint32_t column = 0; column < LevelColumns; ++column)
            ASSERT_EQ(level.tiles[column + LevelColumns * row],
                      static_cast<int>(row) == floorRow ? TileFloor : TileEmpty)
                << "cell " << column << ", " << row;
}

// Played, the new level holds Jane where she starts: the floor is just under her feet.
TEST_F(EditorFilesTest, JaneStandsOnTheNewLevelsFloor) {
    key(K::N, true);
    key(K::D);
    ASSERT_FALSE(playing->editMode);
    // Steps with no keys held give gravity time to act. The position is then compared exactly, so
    // even a small drop or a push out of the floor fails.
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_EQ(playing->player->position, LevelPlayerStart);
    EXPECT_FALSE(playing->player->airborne);
}

TEST_F(EditorFilesTest, CtrlNMakesANewLevelKeepingTheOldOnesChangesAndNamesItOnItsFirstSave) {
    paintSome();
    gHandler.setMousePosition(300, 200);
    key(K::H);  // a Hatman, which the new level must not keep
    // Copied before the new level replaces it, to be compared with what undo brings back at the
    // end.
    const LevelFile edited = levelOf(*playing);
    ASSERT_TRUE(editor().unsaved());

    key(K::N, true);
    EXPECT_EQ(editor().session.filePath, NewLevelPath);
    frame();  // the Hatman retired at the end of the update
    EXPECT_TRUE(levelOf(*playing) == newLevel());
    EXPECT_THAT(message(), HasSubstr("Unsaved changes to Level.lvl kept in Level.lvl.recover"));
    EXPECT_TRUE(fs::exists("Level.lvl.recover"));
    EXPECT_THAT(statusLine(), StartsWith("New level | Brush: Floor"));
    EXPECT_FALSE(editor().unsaved()) << "nothing in it to lose yet";

    key(K::L);  // nothing to load: the level stays
    EXPECT_THAT(message(), HasSubstr("A new level has no file to load yet"));
    EXPECT_TRUE(levelOf(*playing) == newLevel());

    paintSome();
    EXPECT_THAT(statusLine(), StartsWith("New level* | "));
    key(K::S);  // asks for the name first
    ASSERT_TRUE(editor().files.nameField);
    EXPECT_FALSE(fs::exists(NewLevelPath));
    type("Fresh");
    key(K::Enter);
    EXPECT_EQ(message(), "Saved Fresh.lvl (16396 bytes)");
    EXPECT_EQ(editor().session.filePath, "Fresh.lvl");
    ASSERT_TRUE(saveLevelOf(*playing, "Expected.lvl").ok);
    EXPECT_EQ(fileBytes("Fresh.lvl"), fileBytes("Expected.lvl"));
    EXPECT_FALSE(fs::exists(std::string(NewLevelPath) + ".recover"));

    // One step for undo: back to the edited level and its file.
    key(K::Z, true);  // the stroke on the new level
    // The save between the two undos is no step of its own, so this one already takes back the new
    // level, and the editor's file returns to Level.lvl with it. The mark checked below is still
    // set, because those edits were never saved to Level.lvl, only kept in the recovery file.
    key(K::Z, true);
    EXPECT_EQ(message(), "Undid: new level");
    EXPECT_EQ(editor().session.filePath, "Level.lvl");
    frame();
    EXPECT_TRUE(levelOf(*playing) == edited);
    EXPECT_THAT(statusLine(), StartsWith("Level.lvl* | "));
}

}  // namespace
