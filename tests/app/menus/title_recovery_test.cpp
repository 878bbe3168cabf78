// The title's word on unsaved changes an earlier run left: named, restored into the editor
// with R, deleted with X.
#include <gmock/gmock.h>

#include <SFML/Window/Keyboard.hpp>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "app/level/LevelStore.h"
#include "app/level/RecoveryFile.h"
#include "app/menus/GameTitle.h"
#include "app/play/GamePlaying.h"
#include "file_bytes.h"
#include "scoped_work_dir.h"
#include "support/SFile.h"
#include "ui/batch_capture.h"
#include "ui/menu_screens.h"

namespace {

namespace fs = std::filesystem;
using testing::MatchesRegex;

// Works on real files: leaveChanges puts down pairs of a level and its recovery file with chosen
// ages, and the title finds them when it is shown, so a test must write them before calling show.
class TitleRecoveryTest : public MenuScreensOn<BatchCapture> {
protected:
    // `name` on disk as an empty level saved `minutes` ago, and a recovery file of it with a
    // wall tile at `cell`, written now.
    void leaveChanges(const std::string& name, int minutes, int cell) {
        LevelFile level;
        SFile bytes;
        level.write(bytes);
        // The stream is a temporary that closes at the end of this statement. The file is
        // therefore complete before its time is set back, and no later write can change that time.
        std::ofstream(name, std::ios::binary) << bytes.view();
        fs::last_write_time(name, fs::file_time_type::clock::now() - std::chrono::minutes(minutes));
        // Changed only after the level was written, so the two files differ in this one tile.
        level.tiles[static_cast<std::size_t>(cell)] = TileWall;
        std::ofstream(name + ".recover", std::ios::binary) << recovery::bytesOf(level, name);
        // One minute younger than the level: with `minutes` at 10, the level is 10 minutes old and
        // its recovery file 9.
        fs::last_write_time(name + ".recover",
                            fs::file_time_type::clock::now() - std::chrono::minutes(minutes - 1));
    }
    // As a member it is there before SetUp runs and until after TearDown.
    ScopedWorkDir work{"qv-title-recovery"};
};

TEST_F(TitleRecoveryTest, NoRecoveryFileNoNotice) {
    auto* title = show(new GameTitle);
    EXPECT_FALSE(title->recoveryNotice.text.visible);
    press(sf::Keyboard::R);
    press(sf::Keyboard::X);
    EXPECT_EQ(game.state, title);
}

TEST_F(TitleRecoveryTest, XDiscardsTheNewestThenNamesTheNext) {
    leaveChanges("Level2.lvl", 30, 7);
    // The younger pair, 10 and 9 minutes old against 30 and 29, so the title must name Level3
    // first.
    leaveChanges("Level3.lvl", 10, 8);
    auto* title = show(new GameTitle);
    ASSERT_TRUE(title->recoveryNotice.text.visible);
    // The hour and minute depend on when the test runs, so only their form is checked.
    EXPECT_THAT(
        title->recoveryNotice.text.getText(),
        MatchesRegex("Unsaved changes to Level3.lvl from [0-9]+:[0-9][0-9] — R restores them, X discards"));
    press(sf::Keyboard::X);
    EXPECT_FALSE(fs::exists("Level3.lvl.recover"));
    // The same screen moves on to the next file without being shown again.
    EXPECT_THAT(title->recoveryNotice.text.getText(), MatchesRegex("Unsaved changes to Level2.lvl from .*"));
    press(sf::Keyboard::X);
    EXPECT_FALSE(title->recoveryNotice.text.visible);
    EXPECT_TRUE(fs::exists("Level2.lvl") && fs::exists("Level3.lvl")) << "the levels stay";
    EXPECT_EQ(game.state, title);
}

TEST_F(TitleRecoveryTest, ROpensThatLevelInTheEditorWithTheChangesRestoredAndUnsaved) {
    leaveChanges("Level2.lvl", 30, 7);
    // Kept to compare at the end: restoring must leave the level's own file as it was.
    const std::string level2 = fileBytes("Level2.lvl");
    show(new GameTitle);
    press(sf::Keyboard::R);
    game.update();  // the restore waits for the update, so the editor does not hear R
    auto* playing = current<GamePlaying>();
    ASSERT_NE(playing, nullptr);
    EXPECT_TRUE(playing->editMode);
    EXPECT_EQ(playing->editor.tool, EditorTool::Pencil) << "R reached the editor as its rectangle tool";
    EXPECT_EQ(game.chosenLevel, "Level2.lvl");
    EXPECT_EQ(playing->editor.filePath, "Level2.lvl");
    EXPECT_EQ(playing->tileMap.tiles[7], TileWall);
    // The whole restore counts as one step, so a single undo takes it back.
    EXPECT_EQ(playing->editor.history.undoSteps(), 1u);
    EXPECT_TRUE(playing->editor.unsaved());
    EXPECT_FALSE(playing->editor.recoveryOffered()) << "answered on the title";
    EXPECT_EQ(fileBytes("Level2.lvl"), level2) << "nothing is saved without being asked";
}

}  // namespace
