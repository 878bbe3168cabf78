// Names as the game carries them, UTF-8, reach the same files on every platform: opened,
// listed, read as levels and replaced by a save. On Windows they pass through the
// wide-character calls; a name in the system's 8-bit code page would miss them.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "app/level/LevelFile.h"
#include "app/level/LevelListing.h"
#include "app/level/LevelStore.h"
#include "scoped_work_dir.h"
#include "support/AtomicFile.h"
#include "support/SFile.h"
#include "support/platform/Files.h"

namespace {

// "Forêt", "Ärger", "Лес", "森": Latin-1, and beyond any 8-bit code page.
const std::string Names[] = {"For\xc3\xaat.lvl", "\xc3\x84rger 2.lvl", "\xd0\x9b\xd0\xb5\xd1\x81.lvl",
                             "\xe6\xa3\xae.lvl"};

// For each name, one file goes through every route in turn: raw open, SFile, kindOf, readLevel and
// replaceFileContents. Had one route turned the name into other characters, a later step would
// find a wrong size or no file.
TEST(PlatformFiles, NonAsciiNamesOpenListLoadAndSave) {
    ScopedWorkDir work("qv-names");
    LevelFile level;
    level.tiles[5] = 1;
    for (const std::string& name : Names) {
        SCOPED_TRACE(name);
        // An empty file is made here first. SFile creates a missing file, so if it resolved the
        // name differently it would fill a second file, and kindOf would still see 0 bytes in one
        // of them.
        std::FILE* file = platform::openFile(name, "wb");
        ASSERT_NE(file, nullptr);
        std::fclose(file);
        std::string error;
        SFile out;
        ASSERT_TRUE(out.open(name, false));
        level.write(out);
        // level.write only fills SFile's memory block; the bytes reach the file in close(), so the
        // size checked next depends on it.
        ASSERT_TRUE(out.close());

        const platform::FileKind kind = platform::kindOf(name);
        EXPECT_EQ(kind.error, 0);
        EXPECT_TRUE(kind.regular);
        EXPECT_EQ(kind.size, LevelFile::FixedBytes);

        LevelFile back;
        const LevelFileResult read = readLevel(name, back);
        ASSERT_TRUE(read.ok) << read.error;
        EXPECT_EQ(back.tiles[5], 1);

        ASSERT_TRUE(replaceFileContents(name, "replaced", error)) << error;
        // "replaced" has 8 characters, so a size of 8 shows that the longer level is gone, not
        // merely overwritten at its start.
        EXPECT_EQ(platform::kindOf(name).size, 8u);
        // Puts a level-sized file back under the name, because the listing below expects every
        // file in the folder to be taken and none left out.
        ASSERT_TRUE(replaceFileContents(name, std::string(LevelFile::FixedBytes, '\0'), error)) << error;
    }
    const LevelListing listing = listLevels(".");
    for (const std::string& name : Names) {
        bool listed = false;
        for (const std::string& file : listing.files) listed = listed || file == name;
        EXPECT_TRUE(listed) << name;
    }
    EXPECT_TRUE(listing.leftOut.empty());
}

TEST(PlatformFiles, KindsOfNames) {
    ScopedWorkDir work("qv-kinds");
    std::FILE* file = platform::openFile("data.bin", "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("abc", file);
    std::fclose(file);
    // The name goes through toPath because on Windows a path built from a plain char string is
    // read in the system's code page, not as UTF-8.
    std::filesystem::create_directory(platform::toPath("Folder \xc3\xa9"));

    const struct {
        const char* name;
        int error;
        bool directory, regular;
        std::uint64_t size;
    } cases[] = {
        {"data.bin", 0, false, true, 3},
        {"Folder \xc3\xa9", 0, true, false, 0},
        {"missing.bin", ENOENT, false, false, 0},
        {"no/such/folder/x", ENOENT, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::FileKind kind = platform::kindOf(c.name);
        EXPECT_EQ(kind.error, c.error);
        EXPECT_EQ(kind.directory, c.directory);
        EXPECT_EQ(kind.regular, c.regular);
        EXPECT_EQ(kind.size, c.size);
    }
    std::FILE* open = platform::openFile("data.bin", "rb");
    ASSERT_NE(open, nullptr);
    // The overload for an open stream has to agree with the one that takes a name: a regular file
    // of 3 bytes.
    const platform::FileKind kind = platform::kindOf(open);
    std::fclose(open);
    EXPECT_TRUE(kind.regular);
    EXPECT_EQ(kind.size, 3u);
    EXPECT_EQ(platform::fromPath(platform::toPath(Names[2])), Names[2]);
}

}  // namespace
