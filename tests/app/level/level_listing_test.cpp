// The levels the title offers: which files of a folder, in which order, and what is said of
// the ones left out.
#include <gtest/gtest.h>

#include <algorithm>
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

// The stream is a temporary, so the file is flushed and closed when this statement ends, and a
// listing on the next line sees its full size. Relative paths land in the current folder.
void writeBytes(const std::string& path, std::size_t size) {
    std::ofstream(path, std::ios::binary) << std::string(size, '\0');
}

// The smallest file the listing takes as a level: 16396 zero bytes, so it holds no records. One
// byte less is reported as too short.
void writeLevel(const std::string& path) {
    writeBytes(path, LevelFile::FixedBytes);
}

TEST(LevelListingTest, DefaultFirstThenNaturalOrderOfPlayableLevels) {
    ScopedWorkDir work("qv-listing");
    // Written out of order on purpose. The expected order ignores case ("castle" before "Dungeon")
    // and compares digits as numbers ("Level2" before "Level10"); plain byte order would turn both
    // pairs round.
    for (const char* name : {"Level10.lvl", "Level2.lvl", "castle.lvl", "Level.lvl", "Dungeon.lvl"})
        writeLevel(name);
    // All of these have a playable size, so only the name can keep them out. They are passed over
    // silently: none may turn up in leftOut either.
    for (const char* name : {"Notes.txt", "Level2.lvl.new.123", "Map.tmx", ".hidden.lvl", "lvl", ".lvl"})
        writeLevel(name);
    // 16396 - 1 = 16395, the size the message below quotes.
    writeBytes("Short.lvl", LevelFile::FixedBytes - 1);
    // A folder with a level's name is reported, but not entered: "Inside.lvl", a good level,
    // appears in neither list.
    fs::create_directory("Folder.lvl");
    writeLevel(work.path("Folder.lvl/Inside.lvl"));
    fs::create_symlink("Level2.lvl", "Link.lvl");  // inside the folder, still a link
    // The three links point at a good level, at a file outside and at nothing, yet all get the
    // same reason: being a link decides, not the target.
    fs::create_symlink("/etc/passwd", "Outside.lvl");
    fs::create_symlink("Missing", "Dangling.lvl");

    const LevelListing listing = listLevels(".");
    EXPECT_EQ(listing.files, (Names{"Level.lvl", "castle.lvl", "Dungeon.lvl", "Level2.lvl", "Level10.lvl"}));
    // Folder iteration has no fixed order, so the messages are sorted before comparing. The copy
    // is needed because the listing is const.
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
    // Any other directory named like a level is reported; under the default's name it is still
    // offered and leftOut stays empty.
    fs::create_directory("Level.lvl");
    EXPECT_EQ(listLevels(".").files, Names{"Level.lvl"});
    EXPECT_TRUE(listLevels(".").leftOut.empty());
    // A folder that does not exist gives the same answer as an empty one.
    EXPECT_EQ(listLevels(work.path("no-such-folder")).files, Names{"Level.lvl"});
}

TEST(LevelListingTest, HundredsOfLevelsAndNamesThatAreNotUtf8) {
    ScopedWorkDir work("qv-listing");
    // Counting down keeps the order of creation from passing for the sorted order.
    for (int i = 300; i >= 1; --i) writeLevel("L" + std::to_string(i) + ".lvl");
    // A lone 0xE9 byte is "é" in Latin-1 but an incomplete sequence in UTF-8. The escape ends at
    // the dot, which is no hex digit.
    const std::string latin1 = "Caf\xe9.lvl";
    writeLevel(latin1);
    // 250 + 4 = 254 bytes, just under the 255 that common file systems allow for a name.
    const std::string longName = std::string(250, 'x') + ".lvl";
    writeLevel(longName);

    const LevelListing listing = listLevels(".");
    // 300 numbered levels, the Latin-1 name, the long name and "Level.lvl", which is offered
    // although it was never written.
    ASSERT_EQ(listing.files.size(), 303u);
    EXPECT_EQ(listing.files[0], "Level.lvl");
    EXPECT_EQ(listing.files[1], latin1);  // the name as it is, to open
    EXPECT_EQ(listing.files[2], "L1.lvl");
    EXPECT_EQ(listing.files[301], "L300.lvl");
    EXPECT_EQ(listing.files[302], longName);
    // Only the label replaces the bad byte; the entry in files keeps it, or the level could not be
    // opened.
    EXPECT_EQ(levelLabel(latin1, 36), "Caf?.lvl");
    EXPECT_EQ(levelLabel(longName, 36).size(), 36u);
}

TEST(LevelListingTest, LabelsAndTitlesDropTheFolder) {
    // A label keeps the extension, a title drops it, but only ".lvl" and ".tmx": "Notes.txt" stays
    // whole.
    EXPECT_EQ(levelLabel("maps/Castle.lvl", 36), "Castle.lvl");
    EXPECT_EQ(levelTitle("maps/Castle.lvl", 36), "Castle");
    EXPECT_EQ(levelTitle("maps/Castle.tmx", 36), "Castle");
    EXPECT_EQ(levelTitle("Level.lvl", 36), "Level");
    EXPECT_EQ(levelTitle(".lvl", 36), ".lvl");  // nothing left to call it but its name
    EXPECT_EQ(levelTitle("Notes.txt", 36), "Notes.txt");
}

// The list file: one level a line, its file, its music and its name.
TEST(LevelListingTest, ListLinesAreReadOrRefusedOneByOne) {
    // Each text is a whole list file. File and music end at a space or tab; the rest of the line,
    // trimmed, is the name, so it may hold spaces. A refused line adds a problem with its line
    // number and reading goes on.
    struct Case {
        const char* name;
        std::string text;
        std::vector<ListedLevel> levels;
        Names problems;
    } cases[] = {
        {"a name of words, tabs and CRLF",
         "; comment\n\nLevel.lvl  Music.ogg  First steps \r\n  Level2.lvl\tM2.ogg\tThe long climb\n",
         {{"Level.lvl", "Music.ogg", "First steps"}, {"Level2.lvl", "M2.ogg", "The long climb"}},
         {}},
        {"no name", "Level.lvl Music.ogg\n", {}, {"Levels.txt:1: no name after the music"}},
        {"nothing but a file", "Level.lvl\n", {}, {"Levels.txt:1: no music after the level"}},
        {"not a level file",
         "Notes.txt M.ogg A\n../Up.lvl M.ogg B\nsub/In.lvl M.ogg C\n.lvl M.ogg D\n",
         {},
         {"Levels.txt:1: \"Notes.txt\" is not a level file of this folder",
          "Levels.txt:2: \"../Up.lvl\" is not a level file of this folder",
          "Levels.txt:3: \"sub/In.lvl\" is not a level file of this folder",
          "Levels.txt:4: \".lvl\" is not a level file of this folder"}},
        {"a file twice: the first line holds",
         "A.lvl M.ogg One\nA.lvl M.ogg Two\n",
         {{"A.lvl", "M.ogg", "One"}},
         {"Levels.txt:2: \"A.lvl\" listed before"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Names problems;
        const std::vector<ListedLevel> levels = parseLevelList(c.text, problems);
        // The loop below indexes both vectors, so a wrong count has to stop the test here.
        ASSERT_EQ(levels.size(), c.levels.size());
        for (std::size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(levels[i].file, c.levels[i].file);
            EXPECT_EQ(levels[i].music, c.levels[i].music);
            EXPECT_EQ(levels[i].name, c.levels[i].name);
        }
        EXPECT_EQ(problems, c.problems);
    }
}

TEST(LevelListingTest, TheListOrdersAndNamesItsLevelsTheRestFollowByName) {
    ScopedWorkDir work("qv-listing");
    for (const char* name : {"Level.lvl", "Level2.lvl", "Level3.lvl", "Castle.lvl", "Zoo.lvl"})
        writeLevel(name);
    writeBytes("Short.lvl", 10);
    // Two of the four lines lead nowhere: "Gone.lvl" has no file and "Short.lvl" is too short.
    // Neither takes a place or a number in the order.
    std::ofstream("Levels.txt") << "Level3.lvl Hills.ogg Up \xe9 high\n"
                                   "Level2.lvl Vale.ogg The long climb\n"
                                   "Gone.lvl Vale.ogg Not here\n"
                                   "Short.lvl Vale.ogg Too short\n";
    const LevelListing listing = listLevels(".");
    // "Level.lvl" not listed: first, as always; the unnamed follow by name.
    EXPECT_EQ(listing.files, (Names{"Level.lvl", "Level3.lvl", "Level2.lvl", "Castle.lvl", "Zoo.lvl"}));
    // music runs parallel to files, one entry per level, empty where the list names none.
    EXPECT_EQ(listing.music, (Names{"", "Hills.ogg", "Vale.ogg", "", ""}));
    Names leftOut = listing.leftOut;
    std::sort(leftOut.begin(), leftOut.end());
    EXPECT_EQ(leftOut, (Names{"Level \"Gone.lvl\" in Levels.txt not found",
                              "Level \"Short.lvl\" not listed: too short for a level (10 bytes)"}));
    const std::string dot(1, NameDot);
    // The number is the level's place in files, counted from 1, so the first listed level here is
    // "2". Unlisted levels show their file name without a number.
    const Names labels = {"Level.lvl", "2 " + dot + " Up ? high", "3 " + dot + " The long climb",
                          "Castle.lvl", "Zoo.lvl"};
    for (std::size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(levelChoiceLabel(listing, i, 36), labels[i]);
    // Exactly 12 characters: the first 8, three dots and the last one, the "b" of "climb".
    EXPECT_EQ(levelChoiceLabel(listing, 2, 12), "3 " + dot + " The ...b");  // shortened like a file name

    // Play's title and music follow the chooser for a level of this folder named alone.
    EXPECT_EQ(levelStartTitle(listing, "Level2.lvl", 40), "3 " + dot + " The long climb");
    // A leading "./" still means this folder. With "maps/" the same file name is another level, so
    // its title comes from the file name alone.
    EXPECT_EQ(levelStartTitle(listing, "./Level2.lvl", 40), "3 " + dot + " The long climb");
    EXPECT_EQ(levelStartTitle(listing, "maps/Level2.lvl", 40), "Level2");
    EXPECT_EQ(levelStartTitle(listing, "Castle.lvl", 40), "Castle");
    EXPECT_EQ(levelMusic(listing, "Level3.lvl"), "Hills.ogg");
    EXPECT_EQ(levelMusic(listing, "other/Level3.lvl"), "");
    EXPECT_EQ(levelMusic(listing, "Zoo.lvl"), "");

    // Listed, "Level.lvl" takes its place like any other.
    std::ofstream("Levels.txt") << "Level2.lvl Vale.ogg Second\nLevel.lvl Hills.ogg First\n";
    // Opening the list again replaced its text. "Level3.lvl" is no longer named, so it drops back
    // among the unlisted, sorted by name.
    EXPECT_EQ(listLevels(".").files,
              (Names{"Level2.lvl", "Level.lvl", "Castle.lvl", "Level3.lvl", "Zoo.lvl"}));
}

// Play going on after a win takes the chooser's order: the list's levels, then the rest by
// name; the last one has nothing after it, and a level from elsewhere has no place in it.
TEST(LevelListingTest, TheLevelAfterAWinFollowsTheChoosersOrder) {
    ScopedWorkDir work("qv-listing");
    for (const char* name : {"Level.lvl", "Level2.lvl", "Level3.lvl", "Castle.lvl"}) writeLevel(name);
    std::ofstream("Levels.txt") << "Level3.lvl Hills.ogg Up high\nLevel.lvl Vale.ogg Start\n";
    const LevelListing listing = listLevels(".");
    // The table below is built on this order, so a wrong one ends the test.
    ASSERT_EQ(listing.files, (Names{"Level3.lvl", "Level.lvl", "Castle.lvl", "Level2.lvl"}));

    using Kind = LevelAfter::Kind;
    // next is empty unless the kind is Next. listed is the name as files holds it, without "./",
    // and is empty only for a level with no place in the order; the last level still has one.
    const struct {
        const char* path;
        Kind kind;
        const char* next;
        const char* listed;
    } cases[] = {
        {"Level3.lvl", Kind::Next, "Level.lvl", "Level3.lvl"},   // the list's first leads to its second
        {"./Level.lvl", Kind::Next, "Castle.lvl", "Level.lvl"},  // the list's last to the first unlisted
        {"Castle.lvl", Kind::Next, "Level2.lvl", "Castle.lvl"},  // by name among the unlisted
        {"Level2.lvl", Kind::Last, "", "Level2.lvl"},            // the end of the order
        {"maps/Level2.lvl", Kind::Unlisted, "", ""},             // a file of another folder
        {"Gone.lvl", Kind::Unlisted, "", ""},
        {"Level2.tmx", Kind::Unlisted, "", ""},
    };
    for (const auto& c : cases) {
        const LevelAfter after = levelAfter(listing, c.path);
        EXPECT_EQ(after.kind, c.kind) << c.path;
        EXPECT_EQ(after.file, c.next) << c.path;
        EXPECT_EQ(listedFile(listing, c.path), c.listed) << c.path;
    }
}

TEST(LevelListingTest, AListThatCannotBeReadOrdersByNameAndSaysSo) {
    ScopedWorkDir work("qv-listing");
    writeLevel("Level2.lvl");
    // A directory in the list's place can't be read as text; the levels are still offered, ordered
    // by name.
    fs::create_directory("Levels.txt");
    const LevelListing listing = listLevels(".");
    EXPECT_EQ(listing.files, (Names{"Level.lvl", "Level2.lvl"}));
    EXPECT_EQ(listing.leftOut, Names{"Levels.txt not read: not a regular file"});
    // The directory has to go first, or the stream below could not create a file of that name.
    fs::remove("Levels.txt");
    // 2 << 20 is 2 MiB, twice the limit. The text is one long comment line, so its size is the
    // only thing to complain about.
    std::ofstream("Levels.txt") << std::string(2 << 20, ';');
    EXPECT_EQ(listLevels(".").leftOut, Names{"Levels.txt not read: larger than 1 MiB"});
}

}  // namespace
