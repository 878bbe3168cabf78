/*
 * Checks the path from sheet text to named sprite without a graphics context. The text is parsed
 * into a header and records, a record and a texture description give a sprite, and the manager
 * keeps these sprites for lookup by name. The two helpers fill in the texture descriptions by
 * hand, so no image is read. Texture corners carry a layer in z: -1 for a whole image, the cell
 * index for a cut one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "scene/GSpriteManager.h"
#include "scene/SpriteSheet.h"

namespace {

SheetTexture wholeImage(float w, float h) {
    SheetTexture texture;
    texture.slot = 2;
    texture.texWidth = w;
    texture.texHeight = h;
    return texture;
}

// Each cell is a layer of its own, so the texture measures one cell rather than the image; the
// column count is what turns a row and column into a layer index.
SheetTexture cutImage(int cell, int columns) {
    SheetTexture texture;
    texture.slot = 3;
    texture.cellWidth = texture.cellHeight = cell;
    texture.texWidth = texture.texHeight = static_cast<float>(cell);
    texture.columns = columns;
    return texture;
}

TEST(SpriteSheetParse, ReadsHeaderAndFiveLineRecordsDroppingLeftovers) {
    // Stink has only three of the five lines a record needs, so it is dropped while Jane before it
    // stays.
    const SpriteSheet sheet =
        parseSpriteSheet("16\n8.5\nsheet image.png\nJane\n16\n0\n32\n32\nStink\n1\n2\n");
    ASSERT_TRUE(sheet.complete);
    EXPECT_EQ(sheet.cellWidth, 16.f);
    EXPECT_EQ(sheet.cellHeight, 8.5f);
    EXPECT_EQ(sheet.imageName, "sheet image.png");  // the whole line, spaces kept
    ASSERT_EQ(sheet.records.size(), 1u);
    EXPECT_EQ(sheet.records[0].name, "Jane");
    EXPECT_EQ(glm::vec4(sheet.records[0].x0, sheet.records[0].y0, sheet.records[0].x1, sheet.records[0].y1),
              glm::vec4(16.f, 0.f, 32.f, 32.f));
}

TEST(SpriteSheetParse, BlankLinesAndWindowsLineEndsChangeNothing) {
    // The last record here ends with the text, without a line break, and must still count.
    const SpriteSheet unix = parseSpriteSheet("0\n0\na.png\nA\n1\n2\n3\n4\nB\nx\n5\n6.25\n7");
    const SpriteSheet windows = parseSpriteSheet(
        "\r\n0\r\n\r\n0\r\na.png\r\n\r\n\r\nA\r\n1\r\n2\r\n3\r\n4\r\nB\r\nx\r\n5\r\n6.25\r\n7\r\n\r\n");
    ASSERT_EQ(windows.records.size(), 2u);
    ASSERT_EQ(unix.records.size(), 2u);
    EXPECT_EQ(windows.imageName, unix.imageName);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(windows.records[i].name, unix.records[i].name);
        EXPECT_EQ(windows.records[i].x0, unix.records[i].x0);
        EXPECT_EQ(windows.records[i].y1, unix.records[i].y1);
    }
    EXPECT_EQ(unix.records[1].x0, 0.f);  // "x" is not a number
}

TEST(SpriteSheetParse, FewerThanThreeLinesIsNoSheet) {
    for (const char* text : {"", "\r\n\n", "16", "16\n16\n"}) {
        const SpriteSheet sheet = parseSpriteSheet(text);
        EXPECT_FALSE(sheet.complete) << text;
        EXPECT_TRUE(sheet.records.empty());
    }
}

TEST(SpriteSheetCells, CellSizesTruncateAndNonsenseMeansWhole) {
    // Fractions are cut off, so 16.9 gives 16 and 0.5 gives 0. Negative, non-finite and above
    // 16384 also give 0, meaning no cutting; 1e30 does not fit an int, and converting it directly
    // would be undefined.
    const std::pair<float, int> cases[] = {{16.f, 16}, {16.9f, 16},      {1.f, 1},    {0.5f, 0},
                                           {0.f, 0},   {-16.f, 0},       {NAN, 0},    {INFINITY, 0},
                                           {1e30f, 0}, {16384.f, 16384}, {16385.f, 0}};
    for (auto [value, cells] : cases) EXPECT_EQ(sheetCellSize(value), cells) << value;
}

TEST(SpriteSheetSprites, WholeImageCornersAreFractionsOfTheImage) {
    // Mirrored has x0 and x1 swapped: u runs backwards from 32/64 = 0.5 to 0.25, while the width
    // stays a positive 16.
    struct Case {
        SpriteRecord record;
        glm::vec2 size;
        glm::vec3 uvMin, uvMax;
    } cases[] = {
        {{"Jane", 16, 0, 32, 32}, {16, 32}, {0.25f, 0, -1}, {0.5f, 1, -1}},
        {{"Mirrored", 32, 0, 16, 32}, {16, 32}, {0.5f, 0, -1}, {0.25f, 1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record.name);
        const GSprite sprite = sheetSprite(c.record, wholeImage(64, 32));
        EXPECT_EQ(glm::vec2(sprite.width, sprite.height), c.size);
        EXPECT_EQ(sprite.uvMin, c.uvMin);
        EXPECT_EQ(sprite.uvMax, c.uvMax);
        EXPECT_EQ(sprite.texSlot, 2);
    }
}

TEST(SpriteSheetSprites, CutImageUsesTheCellOfTheTopLeftCornerAsLayer) {
    // The layer comes from the smaller x and y. Mirrored runs from 48 to 32, so its cell is 32/16
    // = 2 and u goes from (48 - 32)/16 = 1 down to 0. Inside lies in the same cell: u is 4/16 =
    // 0.25 to 12/16 = 0.75.
    struct Case {
        SpriteRecord record;
        glm::vec3 uvMin, uvMax;
    } cases[] = {
        {{"first", 0, 0, 16, 16}, {0, 0, 0}, {1, 1, 0}},
        {{"third", 32, 0, 48, 16}, {0, 0, 2}, {1, 1, 2}},
        {{"second row", 16, 16, 32, 32}, {0, 0, 5}, {1, 1, 5}},  // 4 cells per image row
        {{"inside", 36, 2, 44, 10}, {0.25f, 0.125f, 2}, {0.75f, 0.625f, 2}},
        {{"mirrored", 48, 0, 32, 16}, {1, 0, 2}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record.name);
        const GSprite sprite = sheetSprite(c.record, cutImage(16, 4));
        EXPECT_EQ(sprite.uvMin, c.uvMin);
        EXPECT_EQ(sprite.uvMax, c.uvMax);
        EXPECT_EQ(sprite.texSlot, 3);
    }
    // One cell size 0: the renderer loads the image whole, so the sprite is whole too.
    SheetTexture half = wholeImage(64, 32);
    half.cellWidth = 16;
    EXPECT_EQ(sheetSprite({"x", 16, 0, 32, 32}, half).uvMin, glm::vec3(0.25f, 0, -1));
}

TEST(SpriteManager, GetReturnsACopyOfTheFirstExactNameOrTheDefaultSprite) {
    GSpriteManager manager;
    // Two records named Jane, 32 and 8 high, tell a first match from a last one.
    manager.addSheet(parseSpriteSheet("0\n0\na.png\nJane\n0\n0\n16\n32\nJane\n0\n0\n8\n8\n"),
                     wholeImage(64, 32));
    manager.addSheet(parseSpriteSheet("0\n0\nb.png\nHatman\n0\n0\n16\n16\n"), wholeImage(16, 16));
    ASSERT_EQ(manager.entries.size(), 3u);
    EXPECT_EQ(manager.get("Jane").height, 32.f);
    EXPECT_EQ(manager.get("Hatman").uvMax, glm::vec3(1.f, 1.f, -1.f));
    for (const char* missing : {"jane", "Jane ", ""}) {
        const GSprite sprite = manager.get(missing);
        EXPECT_EQ(sprite.texSlot, -1) << missing;
        EXPECT_EQ(sprite.width, 0.f);
        EXPECT_EQ(sprite.height, 0.f);
    }
}

}  // namespace
