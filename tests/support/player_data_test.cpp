// The player's own copy of the data, as the launchers keep it: new and changed files come
// in, the player's levels stay.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/PlayerData.h"
#include "support/platform/PlayerFolder.h"
#include "support/temp_dir.h"

namespace {

using PlayerDataTest = TempDirTest;

TEST_F(PlayerDataTest, CopiesWhatIsNewOrChangedAndNeverALevelThePlayerHas) {
    const std::string installed = path("installed"), player = path("player/deeper");
    std::filesystem::create_directory(installed);
    const struct {
        const char* name;
        const char* shipped;
        const char* before;  // in the player's folder; null: not there
        const char* after;
    } files[] = {
        {"Vert.shader", "new shader", "old shader", "new shader"},
        {"Font.txt", "font", nullptr, "font"},
        {"Level.lvl", "shipped level", "edited level", "edited level"},
        {"Level6.lvl", "a new level", nullptr, "a new level"},
        {"Mine.lvl", nullptr, "the player's own", "the player's own"},
    };
    std::filesystem::create_directories(player);
    for (const auto& f : files) {
        if (f.shipped) writeFile(installed + "/" + f.name, f.shipped);
        if (f.before) writeFile(player + "/" + f.name, f.before);
    }
    std::filesystem::create_directory(installed + "/folder");  // not a data file: left alone
    std::string error;
    ASSERT_TRUE(refreshPlayerData(installed, player, error)) << error;
    for (const auto& f : files) EXPECT_EQ(readFile(player + "/" + f.name), f.after) << f.name;
    EXPECT_FALSE(std::filesystem::exists(player + "/folder"));

    // A folder that cannot be made, and an installation that is not there, are said.
    writeFile(path("file"), "x");
    EXPECT_FALSE(refreshPlayerData(installed, path("file/player"), error));
    EXPECT_NE(error.find("file"), std::string::npos) << error;
    EXPECT_FALSE(refreshPlayerData(path("nowhere"), player, error));
    EXPECT_NE(error.find("nowhere"), std::string::npos) << error;
}

TEST(PlayerFolder, NamesTheGamesOwnFolder) {
    const std::string folder = platform::playerFolder();
    ASSERT_FALSE(folder.empty());
#ifdef _WIN32
    EXPECT_NE(folder.find("\\Quelvarde"), std::string::npos) << folder;
#else
    EXPECT_NE(folder.find("/quelvarde"), std::string::npos) << folder;
#endif
}

}  // namespace
