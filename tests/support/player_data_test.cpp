// The player's own copy of the data, as the launchers keep it: new and changed files come
// in, the player's levels stay.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/PlayerData.h"
#include "support/platform/PlayerFolder.h"
#include "support/temp_dir.h"

namespace {

using PlayerDataTest = TempDirTest;

// Each row gives a file's state on both sides before the refresh and the player's copy after it.
// Vert.shader and Level.lvl both differ from what is shipped, yet only the shader is overwritten;
// Level6.lvl shows that a level still arrives when the player has none of that name.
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
    // Makes both levels of player/deeper, so that the older copies can be put there before the
    // refresh.
    std::filesystem::create_directories(player);
    for (const auto& f : files) {
        if (f.shipped) writeFile(installed + "/" + f.name, f.shipped);
        if (f.before) writeFile(player + "/" + f.name, f.before);
    }
    std::filesystem::create_directory(installed + "/folder");  // not a data file: left alone
    std::string error;
    ASSERT_TRUE(refreshPlayerData(installed, player, error)) << error;
    // Mine.lvl has no shipped counterpart, so this also checks that the refresh deletes nothing it
    // does not find in the installation.
    for (const auto& f : files) EXPECT_EQ(readFile(player + "/" + f.name), f.after) << f.name;
    EXPECT_FALSE(std::filesystem::exists(player + "/folder"));

    // A folder that cannot be made, and an installation that is not there, are said.
    writeFile(path("file"), "x");
    // "file" is a regular file, so no folder can be made beneath it; the message has to name the
    // path.
    EXPECT_FALSE(refreshPlayerData(installed, path("file/player"), error));
    EXPECT_NE(error.find("file"), std::string::npos) << error;
    // The player's folder exists by now, which leaves the missing installation as the reason to
    // fail.
    EXPECT_FALSE(refreshPlayerData(path("nowhere"), player, error));
    EXPECT_NE(error.find("nowhere"), std::string::npos) << error;
}

#ifdef _WIN32
TEST(PlayerFolder, IsQuelvardeInTheLocalApplicationData) {
    const std::string folder = platform::playerFolder();
    const char* local = std::getenv("LOCALAPPDATA");
    // Must stop the test on null, since building a std::string from a null pointer below is
    // undefined.
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(folder, std::string(local) + "\\Quelvarde");
}
#else
// XDG_DATA_HOME counts only when it is an absolute path: unset, empty and relative values all fall
// back to .local/share under HOME. With neither variable there is no folder, and the result is
// empty.
TEST(PlayerFolder, FollowsTheXdgRules) {
    const struct {
        const char* xdg;   // null: unset
        const char* home;  // null: unset
        const char* folder;
    } cases[] = {
        {"/data", "/home/jane", "/data/quelvarde"},
        {nullptr, "/home/jane", "/home/jane/.local/share/quelvarde"},
        {"relative/data", "/home/jane", "/home/jane/.local/share/quelvarde"},
        {"", "/home/jane", "/home/jane/.local/share/quelvarde"},
        {nullptr, nullptr, ""},
    };
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    // Copied because the setenv and unsetenv calls below may invalidate the text getenv returned.
    // Afterwards savedXdg serves only to tell whether the variable was set.
    const std::string keptXdg = savedXdg ? savedXdg : "";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        // Both variables are set or removed for every case, so none inherits a value from the case
        // before.
        if (c.xdg)
            setenv("XDG_DATA_HOME", c.xdg, 1);
        else
            unsetenv("XDG_DATA_HOME");
        if (c.home)
            setenv("HOME", c.home, 1);
        else
            unsetenv("HOME");
        // EXPECT rather than ASSERT: a fatal failure would return at once and leave the changed
        // environment to later tests.
        EXPECT_EQ(platform::playerFolder(), c.folder);
    }
    setenv("HOME", savedHome.c_str(), 1);
    if (savedXdg)
        setenv("XDG_DATA_HOME", keptXdg.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}
#endif

}  // namespace
