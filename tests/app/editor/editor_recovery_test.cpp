// Unsaved work in the editor: the recovery file kept while editing and before every ending,
// the file an undone open gives back, and the offer of an earlier run's changes.
#include <gmock/gmock.h>

#include <SFML/Window/Keyboard.hpp>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/level/LevelStore.h"
#include "app/level/RecoveryFile.h"
#include "app/menus/LevelChooser.h"
#include "editor_fixture.h"
#include "file_bytes.h"
#include "support/SFile.h"

namespace {

using K = sf::Keyboard;
using testing::HasSubstr;
using testing::StartsWith;
namespace fs = std::filesystem;

class EditorRecoveryTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        playing->camera = {0.f, 0.f};
        editor().files.recovery.clock = [this] { return now; };
        editor().files.recovery.files.synchronous = true;  // the files are looked at as soon as written
    }
    // A key event through the renderer, as the game sends it, then a frame.
    void key(int code, bool control = false, bool shift = false) {
        gHandler.handleKeyPressed(code, true, {control, shift});
        frame();
    }
    // Frames for `seconds` of the editor's clock.
    void wait(double seconds) {
        for (double left = seconds; left > 0.0; left -= Step) {
            now += Step;
            frame();
        }
    }
    // A stroke of the left button along window row y.
    void paint(int y) {
        gHandler.setMousePosition(10, y);
        mouseButton(false, true);
        frame();
        gHandler.setMousePosition(200, y);
        frame();
        mouseButton(false, false);
        frame();
    }
    // Ctrl+O, then Down until `name` is picked, then Enter.
    void open(const std::string& name) {
        key(K::O, true);
        ASSERT_TRUE(editor().files.openList);
        for (std::size_t i = 0; i < editor().files.openList->files.size() + 1; ++i) {
            if (editor().files.openList->selectedIndex != GDropDown::NoChoice &&
                editor().files.openList->chosenFile() == name)
                break;
            key(K::Down);
        }
        ASSERT_EQ(editor().files.openList->chosenFile(), name);
        key(K::Enter);
        ASSERT_EQ(editor().session.filePath, name);
    }
    // The bytes a save would write now, without saving.
    std::string saveWouldWrite() {
        EXPECT_TRUE(saveLevelOf(*playing, "Expected.lvl").ok);
        const std::string bytes = fileBytes("Expected.lvl");
        fs::remove("Expected.lvl");
        return bytes;
    }
    // The level the recovery file holds, as a save of it would write it.
    std::string recovered(const std::string& level) {
        LevelFile kept;
        std::string error;
        EXPECT_TRUE(recovery::read(recovery::pathFor(level), kept, error)) << error;
        SFile bytes;
        kept.write(bytes);
        return bytes.contents();
    }
    std::string statusLine() { return editor().status.statusText(); }

    double now = 1000.0;
};

TEST_F(EditorRecoveryTest, UndoingAnOpenGivesBackTheFileItReplacedAndSWritesThatFile) {
    paintRow(10, 0, 30, TileWall);
    ASSERT_TRUE(saveLevelOf(*playing, "MyLevel.lvl").ok);
    paintRow(20, 0, 30, TileSpike);
    ASSERT_TRUE(saveLevelOf(*playing, "Level2.lvl").ok);
    const std::string level2 = fileBytes("Level2.lvl");
    open("MyLevel.lvl");
    paint(100);
    EXPECT_THAT(statusLine(), StartsWith("MyLevel.lvl* |"));
    const std::string edited = saveWouldWrite();

    open("Level2.lvl");
    EXPECT_THAT(message(), HasSubstr("Unsaved changes to MyLevel.lvl kept in MyLevel.lvl.recover"));
    EXPECT_EQ(recovered("MyLevel.lvl"), edited) << "kept before the open, not after";
    EXPECT_THAT(statusLine(), StartsWith("Level2.lvl |"));

    key(K::Z, true);
    EXPECT_EQ(message(), "Undid: level load");
    EXPECT_EQ(editor().session.filePath, "MyLevel.lvl");
    EXPECT_THAT(statusLine(), StartsWith("MyLevel.lvl* |"));
    key(K::S);
    EXPECT_EQ(fileBytes("Level2.lvl"), level2) << "another level's tiles written over Level2";
    EXPECT_EQ(fileBytes("MyLevel.lvl"), edited);
    EXPECT_FALSE(fs::exists("MyLevel.lvl.recover")) << "saved: nothing left to recover";
    EXPECT_THAT(statusLine(), StartsWith("MyLevel.lvl |"));

    key(K::Y, true);  // the open again: Level2 as its file holds it
    EXPECT_EQ(editor().session.filePath, "Level2.lvl");
    EXPECT_THAT(statusLine(), StartsWith("Level2.lvl |"));
    key(K::Z, true);
    EXPECT_THAT(statusLine(), StartsWith("MyLevel.lvl |")) << "saved since: no mark";
    key(K::Z, true);  // before the stroke: MyLevel's file no longer holds that
    EXPECT_THAT(statusLine(), StartsWith("MyLevel.lvl* |"));
}

TEST_F(EditorRecoveryTest, KeptWhileEditingAndGoneOnceTheFileHoldsTheLevelAgain) {
    paint(100);
    wait(RecoveryKeeper::DelaySeconds / 2);
    EXPECT_FALSE(fs::exists("Level.lvl.recover")) << "written once the edits have settled, not at once";
    wait(RecoveryKeeper::DelaySeconds);
    ASSERT_TRUE(fs::exists("Level.lvl.recover"));
    EXPECT_EQ(message(), "Unsaved changes are kept in Level.lvl.recover");
    EXPECT_EQ(recovered("Level.lvl"), saveWouldWrite());

    key(K::Z, true);
    EXPECT_FALSE(fs::exists("Level.lvl.recover")) << "undone back to what the file holds";
    key(K::Y, true);
    wait(RecoveryKeeper::DelaySeconds * 1.5);
    EXPECT_TRUE(fs::exists("Level.lvl.recover"));
    key(K::S);
    EXPECT_FALSE(fs::exists("Level.lvl.recover"));
    EXPECT_TRUE(fs::exists("Level.lvl"));
}

TEST_F(EditorRecoveryTest, EveryEndingKeepsTheLevelAsASaveWouldHaveWrittenIt) {
    struct Case {
        const char* name;
        std::function<void()> end;  // after the edits, up to the process's end
    };
    const Case cases[] = {
        {"the process ends in the editor", [&] { playing->beforeEnding(); }},
        {"play after D, then the end (a win, a death, a quit)",
         [&] {
             key(K::D);
             ASSERT_FALSE(playing->editMode);
             for (int i = 0; i < 30; ++i) frame();  // Jane falls, the world moves on
             playing->beforeEnding();
         }},
        {"a test play, then the end",
         [&] {
             key(K::T);
             ASSERT_TRUE(editor().testPlay.active()) << message();
             for (int i = 0; i < 10; ++i) frame();
             playing->beforeEnding();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove("Level.lvl.recover");
        if (!playing->editMode) key(K::D);
        paint(140);
        key(K::H);
        const std::string wouldSave = saveWouldWrite();
        c.end();
        ASSERT_TRUE(fs::exists("Level.lvl.recover"));
        EXPECT_EQ(recovered("Level.lvl"), wouldSave);
        if (editor().testPlay.active()) key(K::Escape);
        frame();
    }
    EXPECT_FALSE(fs::exists("Level.lvl")) << "the level file itself is never written";
}

// Play going on leaves the level instead of ending the program (here the pause screen's quit,
// in the editor, back to the title): the unsaved work is kept first all the same.
TEST_F(EditorRecoveryTest, PlayGoingOnKeepsUnsavedWorkWhenItLeavesTheLevel) {
    playing->playOn = true;
    game->menus.title = []() -> GameState* { return new GameState; };
    game->state = playing.get();  // entered by the fixture; the switch exits it
    paint(140);
    const std::string wouldSave = saveWouldWrite();
    key(K::P);
    key(K::Escape);
    playing->update(*game);
    EXPECT_FALSE(game->exitStatus.has_value());
    ASSERT_EQ(game->retiredStates.size(), 1u);
    playing.release();  // the game's now
    ASSERT_TRUE(fs::exists("Level.lvl.recover"));
    EXPECT_EQ(recovered("Level.lvl"), wouldSave);
    EXPECT_FALSE(fs::exists("Level.lvl")) << "the level file itself is never written";
    GameState* title = game->state;
    game->setState(nullptr);
    game->retiredStates.push_back(title);
    game->update();
}

TEST_F(EditorRecoveryTest, AFullDiskIsSaidAndTheLevelFileIsLeftAlone) {
    ASSERT_TRUE(saveLevelOf(*playing, "Level.lvl").ok);
    const std::string saved = fileBytes("Level.lvl");
    editor().files.recovery.files.writer = [](const std::string&, std::string_view, std::string& error) {
        error = "No space left on device";
        return false;
    };
    paint(100);
    wait(RecoveryKeeper::DelaySeconds * 1.5);
    EXPECT_EQ(message(), "Could not keep unsaved changes in Level.lvl.recover: No space left on device");
    EXPECT_EQ(fileBytes("Level.lvl"), saved);
    EXPECT_THAT(statusLine(), StartsWith("Level.lvl* |"));
}

class RecoveryOfferTest : public EditorRecoveryTest {
protected:
    // Level.lvl on disk, and a recovery file of it, written later, with a wall row more.
    void SetUp() override {
        EditorRecoveryTest::SetUp();
        ASSERT_TRUE(saveLevelOf(*playing, "Level.lvl").ok);
        onDisk = state();
        paintRow(30, 0, 255, TileWall);
        spawn<EHatman>({500.f, 300.f});
        LevelFile changed = levelOf(*playing);
        std::ofstream("Level.lvl.recover", std::ios::binary) << recovery::bytesOf(changed, "Level.lvl");
        fs::last_write_time("Level.lvl", fs::file_time_type::clock::now() - std::chrono::minutes(5));
        withChanges = state();
        ASSERT_TRUE(loadLevelInto(*playing, "Level.lvl").ok);
        playing->flushPendingRemoval();
        key(K::D);  // out, and in again: the editor opens on the level
        key(K::D);
    }
    WorldState onDisk, withChanges;
};

TEST_F(RecoveryOfferTest, RRestoresTheChangesAsOneUndoStepWithTheLevelMarkedUnsaved) {
    ASSERT_TRUE(editor().recoveryOffered());
    EXPECT_THAT(message(),
                testing::MatchesRegex(
                    "Unsaved changes to Level.lvl from [0-9]+:[0-9][0-9] — R restores them, X discards"));
    key(K::S);  // only R and X answer
    key(K::D);
    EXPECT_TRUE(playing->editMode);
    EXPECT_TRUE(editor().recoveryOffered());

    key(K::R);
    EXPECT_FALSE(editor().recoveryOffered());
    EXPECT_THAT(message(), StartsWith("Restored the unsaved changes to Level.lvl from "));
    const WorldState restored = state();
    EXPECT_EQ(restored.tiles, withChanges.tiles);
    EXPECT_EQ(restored.others, withChanges.others);
    EXPECT_EQ(restored.undoable, 1u);
    EXPECT_THAT(statusLine(), StartsWith("Level.lvl* |"));

    key(K::Z, true);
    EXPECT_EQ(state().tiles, onDisk.tiles);
    EXPECT_THAT(statusLine(), StartsWith("Level.lvl |"));
    key(K::D);
    key(K::D);
    EXPECT_FALSE(editor().recoveryOffered()) << "answered once in a run";
}

TEST_F(RecoveryOfferTest, XDiscardsTheFileAndKeepsTheLevel) {
    ASSERT_TRUE(editor().recoveryOffered());
    key(K::X);
    EXPECT_FALSE(editor().recoveryOffered());
    EXPECT_FALSE(fs::exists("Level.lvl.recover"));
    EXPECT_EQ(message(), "Discarded the unsaved changes to Level.lvl");
    EXPECT_EQ(state().tiles, onDisk.tiles);
    EXPECT_EQ(state().undoable, 0u);
}

TEST_F(RecoveryOfferTest, ABadFileIsRefusedWithALineAndNeverLoadedHalf) {
    key(K::X);
    ASSERT_TRUE(saveLevelOf(*playing, "Other.lvl").ok);
    const std::string whole = recovery::bytesOf(levelOf(*playing), "Other.lvl");
    std::ofstream("Other.lvl.recover", std::ios::binary) << whole.substr(0, whole.size() / 2);
    fs::last_write_time("Other.lvl", fs::file_time_type::clock::now() - std::chrono::minutes(5));
    open("Other.lvl");
    EXPECT_FALSE(editor().recoveryOffered());
    EXPECT_THAT(message(), StartsWith("Recovery file Other.lvl.recover refused: cut short"));
    EXPECT_EQ(state().tiles, onDisk.tiles);
    EXPECT_TRUE(fs::exists("Other.lvl.recover")) << "left for the designer to look at";
}

}  // namespace
