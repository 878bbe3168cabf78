// The recovery file: its bytes, what the reader refuses, which files the title offers, and
// how their time reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/level/LevelFile.h"
#include "app/level/RecoveryFile.h"
#include "scoped_work_dir.h"
#include "support/SFile.h"
#include "world/Entity.h"

namespace {

namespace fs = std::filesystem;

// Two records make the level 16396 + 2 * 12 bytes long. One of them lies left of the level, at x =
// -20, and has to survive the round trip unchanged.
LevelFile sampleLevel() {
    LevelFile level;
    level.tiles[3] = TileWall;
    level.tiles[300] = TileSpike;
    level.player = {128.f, 800.f};
    level.records = {{TypeHatman, {400.f, 784.f}}, {TypeProjectile, {-20.f, 16.5f}}};
    return level;
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(RecoveryFile, HoldsTheLevelAsItsFileWouldThenTheNameAndReadsBackTheSame) {
    const LevelFile level = sampleLevel();
    const std::string bytes = recovery::bytesOf(level, "Cave.lvl");
    SFile asLevel;
    // Writes the level to memory as its own file would be, to compare with the start of the
    // recovery bytes.
    level.write(asLevel);
    ASSERT_GT(bytes.size(), asLevel.view().size());
    EXPECT_EQ(bytes.substr(0, asLevel.view().size()), std::string(asLevel.view()))
        << "the level's own bytes first, so the level loader reads it";
    // After the level come a 4-byte mark, the 4-byte length of the name, the 8 bytes of "Cave.lvl"
    // and a 4-byte checksum.
    EXPECT_EQ(bytes.size(), asLevel.view().size() + 4 + 4 + 8 + 4);

    LevelFile read;
    std::string error;
    ASSERT_TRUE(recovery::parse(bytes, "Cave.lvl", read, error)) << error;
    EXPECT_EQ(read, level);
}

TEST(RecoveryFile, RefusesWhatIsCutDamagedOrAnotherLevelsAndLeavesTheLevelAlone) {
    const std::string good = recovery::bytesOf(sampleLevel(), "Cave.lvl");
    // Where the level ends and the tail begins: 16420. The mark is at 16420, the name's length at
    // 16424, the name at 16428 and the checksum at 16436, 16440 bytes in all.
    const std::size_t levelBytes = 16396 + 2 * 12;
    // Changes a single bit of one byte and keeps the length, so only the checksum can tell.
    const auto flip = [&](std::size_t at) {
        std::string bytes = good;
        bytes[at] = static_cast<char>(bytes[at] ^ 0x20);
        return bytes;
    };
    SFile plain;
    sampleLevel().write(plain);
    struct Case {
        const char* name;
        std::string bytes;
        std::string belongsTo;
        std::string why;
    };
    // The reasons also pin the order of the checks. A changed name gives "damaged", not "belongs
    // to", so the checksum is compared before the name. A plain level ends where the mark should
    // start and is "cut short"; with other bytes there it is "not a recovery file".
    const Case cases[] = {
        {"empty", "", "Cave.lvl", "cut short"},
        {"cut inside the tiles", good.substr(0, 9000), "Cave.lvl", "cut short"},
        {"cut inside the records", good.substr(0, levelBytes - 5), "Cave.lvl", "cut short"},
        {"cut inside the name", good.substr(0, good.size() - 7), "Cave.lvl", "cut short"},
        {"the checksum cut off", good.substr(0, good.size() - 4), "Cave.lvl", "cut short"},
        {"a plain level file", std::string(plain.view()), "Cave.lvl", "cut short"},
        {"a plain level with bytes after it", std::string(plain.view()) + std::string(40, 'x'), "Cave.lvl",
         "not a recovery file"},
        {"a tile changed", flip(100), "Cave.lvl", "damaged"},
        {"a record changed", flip(levelBytes - 3), "Cave.lvl", "damaged"},
        {"the name changed", flip(levelBytes + 9), "Cave.lvl", "damaged"},
        {"the checksum changed", flip(good.size() - 1), "Cave.lvl", "damaged"},
        {"bytes after its end", good + "x", "Cave.lvl", "bytes after its end"},
        {"another level's", good, "Cave2.lvl", "belongs to Cave.lvl, not Cave2.lvl"},
        {"the record count made huge",
         [&] {
             // Byte 16395 is the highest of the little-endian record count. 0x10 there turns 2
             // into 268435458 records, far more than the bytes can hold, which must be noticed
             // before reading them.
             std::string bytes = good;
             bytes[16395] = 0x10;
             return bytes;
         }(),
         "Cave.lvl", "cut short"},
        {"a negative record count",
         [&] {
             // 0x80 in the highest byte sets the sign bit, making the count negative.
             std::string bytes = good;
             bytes[16395] = static_cast<char>(0x80);
             return bytes;
         }(),
         "Cave.lvl", "negative record count"},
        {"a name of no bytes",
         [&] {
             // Builds a tail by hand: the mark, a name length of 0 and four zero bytes for the
             // checksum. The reason given is the length, not the checksum.
             std::string bytes = good.substr(0, levelBytes) + "QVRC";
             bytes += std::string(4, '\0') + std::string(4, '\0');
             return bytes;
         }(),
         "Cave.lvl", "a name of 0 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelFile level = sampleLevel();
        // Tiles and records equal those in the bytes, so the player's place is what would show a
        // level half overwritten by a failed parse.
        level.player = {1.f, 2.f};
        const LevelFile before = level;
        std::string error;
        EXPECT_FALSE(recovery::parse(c.bytes, c.belongsTo, level, error));
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_EQ(level, before);
    }
}

class RecoveryFilesTest : public ::testing::Test {
protected:
    ScopedWorkDir work{"qv-recover"};

    // Makes `path` written `secondsAgo` seconds ago.
    static void age(const std::string& path, int secondsAgo) {
        // Uses the file clock, the one write times are measured in; the system clock may count
        // from another epoch.
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
    }
    static std::vector<std::string> names(const std::vector<recovery::Found>& found) {
        std::vector<std::string> out;
        for (const recovery::Found& f : found) out.push_back(f.path + " -> " + f.levelPath);
        return out;
    }
};

TEST_F(RecoveryFilesTest, OffersWholeFilesNewerThanTheirLevelsNewestFirstAndNamesTheRefused) {
    const LevelFile level = sampleLevel();
    // Ages are in seconds, and a negative levelAge leaves the level file out. The level's content
    // is no real level: for the offer only its time counts. Each age is set after writing, because
    // writing renews the time.
    const auto put = [&](const std::string& levelName, int levelAge, int recoveryAge) {
        if (levelAge >= 0) {
            writeBytes(levelName, "level");
            age(levelName, levelAge);
        }
        writeBytes(levelName + ".recover", recovery::bytesOf(level, levelName));
        age(levelName + ".recover", recoveryAge);
    };
    put("Old.lvl", 100, 50);
    put("New.lvl", 100, 10);
    put("Gone.lvl", -1, 30);    // the level itself is missing: still offered
    put("Stale.lvl", 10, 100);  // saved since: not offered, not refused
    put("Cave.dat", 100, 5);    // not a level the title lists
    writeBytes("Cut.lvl.recover", recovery::bytesOf(level, "Cut.lvl").substr(0, 10000));
    // The name stored inside has to match the file's own name without ".recover".
    writeBytes("Moved.lvl.recover", recovery::bytesOf(level, "Other.lvl"));
    fs::create_directory("Folder.lvl.recover");
    // The target is a recovery file that is offered itself, so being a link is the sole reason to
    // refuse this one. The path is absolute because a relative one would be resolved from the
    // link's folder.
    fs::create_symlink(fs::absolute("New.lvl.recover"), "Link.lvl.recover");

    std::vector<std::string> refused;
    const std::vector<recovery::Found> found = recovery::findIn(".", refused);
    EXPECT_EQ(names(found),
              (std::vector<std::string>{"New.lvl.recover -> New.lvl", "Gone.lvl.recover -> Gone.lvl",
                                        "Old.lvl.recover -> Old.lvl"}));
    // Only the refusals are sorted, as they come in folder order. The order of the found files is
    // part of the test: ages 10, 30 and 50.
    std::sort(refused.begin(), refused.end());
    EXPECT_EQ(refused, (std::vector<std::string>{
                           "Recovery file \"Cut.lvl.recover\" refused: cut short (10000 bytes)",
                           "Recovery file \"Folder.lvl.recover\" refused: not a regular file",
                           "Recovery file \"Link.lvl.recover\" refused: a symbolic link",
                           "Recovery file \"Moved.lvl.recover\" refused: belongs to Other.lvl, not Moved.lvl",
                       }));
}

TEST_F(RecoveryFilesTest, RefusesAHugeFileUnread) {
    {
        std::ofstream out("Big.lvl.recover", std::ios::binary);
        // Seeking past the end and writing one byte gives a file over the limit without writing
        // its content. The enclosing block closes it before it is read.
        out.seekp(static_cast<std::streamoff>(recovery::MaxBytes) + 1);
        out.put('x');
    }
    LevelFile level;
    std::string error;
    EXPECT_FALSE(recovery::read("Big.lvl.recover", level, error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
}

TEST(RecoveryTime, ReadsAsAClockTodayAndWithTheDateOnAnotherDay) {
    std::tm noon{};
    // tm_year counts from 1900 and tm_mon from 0, so 11 is December. With tm_isdst at -1, mktime
    // works out daylight saving for the local zone.
    noon.tm_year = 126;
    noon.tm_mon = 11;
    noon.tm_mday = 17;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    const std::time_t now = std::mktime(&noon);
    // 2 hours back and 32 minutes on is 88 minutes before noon, 10:32 on the same day.
    EXPECT_EQ(recovery::timeText(now - 2 * 3600 + 32 * 60, now), "10:32");
    EXPECT_EQ(recovery::timeText(now, now), "12:00");
    // The clock reads the same a day earlier, so the date has to be shown. A day below 10 gets no
    // leading zero, as in "7 Dec".
    EXPECT_EQ(recovery::timeText(now - 24 * 3600, now), "16 Dec 12:00");
    EXPECT_EQ(recovery::timeText(now - 10 * 24 * 3600, now), "7 Dec 12:00");
}

}  // namespace
