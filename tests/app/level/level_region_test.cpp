// The level region's text: what it writes and reads back, every way a bad text is refused,
// and the mirror image.
#include <gtest/gtest.h>

#include <string>

#include "app/level/LevelRegion.h"
#include "world/Entity.h"

namespace {

// The exact text sample() must give: header, columns and rows, one character a tile, one line an
// entity, then "end". Changing either means changing both. A TypeProjectile is written as "Stink".
const std::string Good =
    "Quelvarde level region 1\n"
    "size 3 2\n"
    ".=#\n"
    "^*.\n"
    "Hatman 8 16\n"
    "Stink 40.5 0\n"
    "end\n";

// Tiles go row by row, three to a row. With 16 units a tile the region is 48 by 32, and both
// entities lie inside it.
LevelRegion sample() {
    LevelRegion region;
    region.columns = 3;
    region.rows = 2;
    region.tiles = {TileEmpty, TileFloor, TileWall, TileSpike, TileWin, TileEmpty};
    region.entities = {{TypeHatman, {8.f, 16.f}}, {TypeProjectile, {40.5f, 0.f}}};
    return region;
}

// Compares positions exactly, without tolerance. The ASSERT leaves only this helper, not the
// calling test, but it keeps the loop from indexing past the shorter list.
void expectSame(const LevelRegion& a, const LevelRegion& b) {
    EXPECT_EQ(a.columns, b.columns);
    EXPECT_EQ(a.rows, b.rows);
    EXPECT_EQ(a.tiles, b.tiles);
    ASSERT_EQ(a.entities.size(), b.entities.size());
    for (std::size_t i = 0; i < a.entities.size(); ++i) {
        EXPECT_EQ(a.entities[i].typeId, b.entities[i].typeId) << i;
        EXPECT_EQ(a.entities[i].position, b.entities[i].position) << i;
    }
}

std::string repeated(const std::string& line, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += line;
    return out;
}

TEST(LevelRegionText, WritesTheFormatAndReadsItBack) {
    EXPECT_EQ(sample().toText(), Good);

    LevelRegion read;
    // Starts filled to show that a successful read clears the error.
    std::string error = "stale";
    ASSERT_TRUE(LevelRegion::fromText(Good, read, error)) << error;
    EXPECT_EQ(error, "");
    expectSame(read, sample());

    // Windows line ends and blank lines after the end, as a text editor may leave them.
    std::string crlf;
    // Turns each line feed into a carriage return and line feed, leaving the other characters
    // alone.
    for (char c : Good) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    ASSERT_TRUE(LevelRegion::fromText(crlf + "\r\n  \n", read, error)) << error;
    expectSame(read, sample());
    // The last line need not end.
    ASSERT_TRUE(LevelRegion::fromText(Good.substr(0, Good.size() - 1), read, error)) << error;

    // Positions that are no short decimal come back to the bit.
    LevelRegion odd = sample();
    // One third has no finite decimal, and 31.99999 lies just inside the lower edge at 32. Written
    // with too few digits, either would come back as another float and fail the exact comparison.
    odd.entities = {{TypeHatman, {1.f / 3.f, 31.99999f}}};
    ASSERT_TRUE(LevelRegion::fromText(odd.toText(), read, error)) << error;
    expectSame(read, odd);

    // The largest region the level holds, with the most entities allowed, still reads.
    LevelRegion whole;
    whole.columns = LevelRegion::MaxColumns;
    whole.rows = LevelRegion::MaxRows;
    // The number of tiles has to equal columns times rows, here 256 * 64 = 16384.
    whole.tiles.assign(LevelCells, TileWall);
    // The entities sit on the far corner itself, so the edge counts as inside. Their number is
    // exactly the limit; one more is refused in the test of bad texts.
    whole.entities.assign(LevelRegion::MaxEntities, {TypeHatman, {LevelWidth, LevelHeight}});
    ASSERT_TRUE(LevelRegion::fromText(whole.toText(), read, error)) << error;
    expectSame(read, whole);
}

// A checkpoint has its own character; the texts written before it read as they always did
// (the sample above is one).
TEST(LevelRegionText, ACheckpointIsWrittenAndReadAsItsOwnCharacter) {
    LevelRegion flags;
    flags.columns = 4;
    flags.rows = 1;
    // The floor and empty tiles between show that the checkpoint's "!" leaves the other characters
    // as they were. With no entities, "end" follows the tile row directly.
    flags.tiles = {TileCheckpoint, TileFloor, TileCheckpoint, TileEmpty};
    const std::string text = flags.toText();
    EXPECT_EQ(text, "Quelvarde level region 1\nsize 4 1\n!=!.\nend\n");
    LevelRegion read;
    std::string error;
    ASSERT_TRUE(LevelRegion::fromText(text, read, error)) << error;
    expectSame(read, flags);
}

TEST(LevelRegionText, RefusesBadTextsAndLeavesTheRegionAsItWas) {
    const std::string head = "Quelvarde level region 1\nsize 3 2\n.=#\n^*.\n";
    struct Case {
        const char* name;
        std::string text;
        const char* error;  // what the error says
    };
    // Each case breaks one thing, and error is a part of the message, mostly with the line at
    // fault. 4294967296 is 2^32, which would wrap to 0 in 32 bits; it must fail as no size. The
    // region is 2 * 16 = 32 high, so an entity at 32.5 is outside.
    const Case cases[] = {
        {"empty", "", "line 1: not a level region"},
        {"someone else's text", "Hello there\n", "line 1: not a level region"},
        {"another version", "Quelvarde level region 2\nsize 1 1\n.\nend\n", "line 1: not a level region"},
        {"the header with trailing space", "Quelvarde level region 1 \nsize 1 1\n.\nend\n", "line 1"},
        {"only the header", "Quelvarde level region 1\n", "line 2: no size"},
        {"size without rows", "Quelvarde level region 1\nsize 3\n", "line 2: no size"},
        {"size with a sign", "Quelvarde level region 1\nsize +3 2\n", "line 2: no size"},
        {"size in words", "Quelvarde level region 1\nsize three 2\n", "line 2: no size"},
        {"size with two spaces", "Quelvarde level region 1\nsize 3  2\n", "line 2: no size"},
        {"zero columns", "Quelvarde level region 1\nsize 0 2\n", "line 2: size outside"},
        {"wider than the level", "Quelvarde level region 1\nsize 257 1\n", "line 2: size outside"},
        {"taller than the level", "Quelvarde level region 1\nsize 1 65\n", "line 2: size outside"},
        {"absurd size", "Quelvarde level region 1\nsize 4294967296 4294967296\n", "line 2: no size"},
        {"cut off in the rows", "Quelvarde level region 1\nsize 3 2\n.=#\n",
         "line 4: cut off in the tile rows"},
        {"a short row", "Quelvarde level region 1\nsize 3 2\n.=#\n^*\nend\n", "line 4: a tile row of 2"},
        {"a long row", "Quelvarde level region 1\nsize 3 2\n.=#.\n^*.\nend\n", "line 3: a tile row of 4"},
        {"an unknown tile", "Quelvarde level region 1\nsize 3 2\n.=#\n^W.\nend\n",
         "line 4: no tile is written 'W'"},
        {"cut off before the end", head + "Hatman 8 16\n", "line 6: cut off before \"end\""},
        {"cut off in an entity line", head + "Hatman 8", "line 5: not an entity line"},
        {"an unknown entity", head + "Jane 8 16\nend\n", "line 5: no entity is called Jane"},
        {"an entity with three numbers", head + "Hatman 8 16 2\nend\n", "line 5: not an entity line"},
        {"a word for a number", head + "Hatman eight 16\nend\n", "line 5: bad numbers"},
        {"a number with a tail", head + "Hatman 8px 16\nend\n", "line 5: bad numbers"},
        {"not a number", head + "Hatman nan 16\nend\n", "line 5: bad numbers"},
        {"infinity", head + "Stink 8 inf\nend\n", "line 5: bad numbers"},
        {"a number too big for float", head + "Stink 8 1e999\nend\n", "line 5: bad numbers"},
        {"left of the region", head + "Hatman -0.5 16\nend\n", "line 5: an entity outside the region"},
        {"below the region", head + "Hatman 8 32.5\nend\n", "line 5: an entity outside the region"},
        {"text after the end", head + "end\nHatman 8 16\n", "line 6: text after \"end\""},
        {"too many entities", head + repeated("Hatman 1 1\n", LevelRegion::MaxEntities + 1) + "end\n",
         "more than 4096 entities"},
    };
    for (const Case& c : cases) {
        // Filled with a good region, so that a reader storing rows before it meets the fault would
        // be caught by the comparison at the end of the loop.
        LevelRegion kept = sample();
        std::string error;
        EXPECT_FALSE(LevelRegion::fromText(c.text, kept, error)) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
        // The message must stay a single line, whatever the refused text held.
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.name;
        expectSame(kept, sample());
    }
}

TEST(LevelRegionText, MirrorReversesRowsAndEntityOffsets) {
    // Each row is reversed in itself and the rows keep their order: ".=#" becomes "#=.". An
    // entity's x becomes the width less x, 48 - 8 = 40 and 48 - 40.5 = 7.5; y stays.
    const LevelRegion flipped = sample().mirrored();
    EXPECT_EQ(flipped.tiles,
              (std::vector<std::uint8_t>{TileWall, TileFloor, TileEmpty, TileEmpty, TileWin, TileSpike}));
    ASSERT_EQ(flipped.entities.size(), 2u);
    EXPECT_EQ(flipped.entities[0].position, glm::vec2(40.f, 16.f));
    EXPECT_EQ(flipped.entities[1].position, glm::vec2(7.5f, 0.f));
    // Mirroring twice must give back the start. The exact comparison holds because these positions
    // and the width are exact in binary.
    expectSame(flipped.mirrored(), sample());
    // A mirror image is itself a region the text keeps.
    LevelRegion read;
    std::string error;
    ASSERT_TRUE(LevelRegion::fromText(flipped.toText(), read, error)) << error;
    expectSame(read, flipped);
}

}  // namespace
