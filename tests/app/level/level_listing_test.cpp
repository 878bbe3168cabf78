// The levels the title offers: which files of a folder, in which order, and what is said of
// the ones left out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/level/LevelFile.h"
#include "app/level/LevelListing.h"
#include "scoped_work_dir.h"

namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::string>;

void writeBytes(const std::string& path, std::size_t size) {
    std::ofstream(path, std::ios::binary) << std::string(size, '\0');
}

void writeLevel(const std::string& path) {
    writeBytes(path, LevelFile::FixedBytes);
}

TEST(LevelListingTest, DefaultFirstThenNaturalOrderOfPlayableLevels) {
    ScopedWorkDir work("qv-listing");
    for (const char* name : {"Level10.lvl", "Level2.lvl", "castle.lvl", "Level.lvl", "Dungeon.lvl"})
        writeLevel(name);
    for (const char* name : {"Notes.txt", "Level2.lvl.new.123", "Map.tmx", ".hidden.lvl", "lvl", ".lvl"})
        writeLevel(name);
    writeBytes("Short.lvl", LevelFile::FixedBytes - 1);
    fs::create_directory("Folder.lvl");
    writeLevel(work.path("Folder.lvl/Inside.lvl"));
    fs::create_symlink("Level2.lvl", "Link.lvl");  // inside the folder, still a link
    fs::create_symlink("/etc/passwd", "Outside.lvl");
    fs::create_symlink("Missing", "Dangling.lvl");

    const LevelListing listing = listLevels(".");
    EXPECT_EQ(listing.files, (Names{"Level.lvl", "castle.lvl", "Dungeon.lvl", "Level2.lvl", "Level10.lvl"}));
    Names leftOut = listing.leftOut;
    std::sort(leftOut.begin(), leftOut.end());
    EXPECT_EQ(leftOut, (Names{
                           "Level \"Dangling.lvl\" not listed: a symbolic link",
                           "Level \"Folder.lvl\" not listed: a directory",
                           "Level \"Link.lvl\" not listed: a symbolic link",
                           "Level \"Outside.lvl\" not listed: a symbolic link",
                           "Level \"Short.lvl\" not listed: too short for a level (16395 bytes)",
                       }));
}

TEST(LevelListingTest, TheDefaultLevelIsOfferedWhateverItsState) {
    ScopedWorkDir work("qv-listing");
    EXPECT_EQ(listLevels(".").files, Names{"Level.lvl"});  // missing: play starts it empty
    fs::create_directory("Level.lvl");
    EXPECT_EQ(listLevels(".").files, Names{"Level.lvl"});
    EXPECT_TRUE(listLevels(".").leftOut.empty());
    EXPECT_EQ(listLevels(work.path("no-such-folder")).files, Names{"Level.lvl"});
}

TEST(LevelListingTest, HundredsOfLevelsAndNamesThatAreNotUtf8) {
    ScopedWorkDir work("qv-listing");
    for (int i = 300; i >= 1; --i) writeLevel("L" + std::to_string(i) + ".lvl");
    const std::string latin1 = "Caf\xe9.lvl";
    writeLevel(latin1);
    const std::string longName = std::string(250, 'x') + ".lvl";
    writeLevel(longName);

    const LevelListing listing = listLevels(".");
    ASSERT_EQ(listing.files.size(), 303u);
    EXPECT_EQ(listing.files[0], "Level.lvl");
    EXPECT_EQ(listing.files[1], latin1);  // the name as it is, to open
    EXPECT_EQ(listing.files[2], "L1.lvl");
    EXPECT_EQ(listing.files[301], "L300.lvl");
    EXPECT_EQ(listing.files[302], longName);
    EXPECT_EQ(levelLabel(latin1, 36), "Caf?.lvl");
    EXPECT_EQ(levelLabel(longName, 36).size(), 36u);
}

TEST(LevelListingTest, LabelsAndTitlesDropTheFolder) {
    EXPECT_EQ(levelLabel("maps/Castle.lvl", 36), "Castle.lvl");
    EXPECT_EQ(levelTitle("maps/Castle.lvl", 36), "Castle");
    EXPECT_EQ(levelTitle("maps/Castle.tmx", 36), "Castle");
    EXPECT_EQ(levelTitle("Level.lvl", 36), "Level");
    EXPECT_EQ(levelTitle(".lvl", 36), ".lvl");  // nothing left to call it but its name
    EXPECT_EQ(levelTitle("Notes.txt", 36), "Notes.txt");
}

}  // namespace
