// Loading sheets needs a context for the texture upload.
#include <SFML/Graphics/Image.hpp>
#include <fstream>
#include <string>

#include "gl_fixture.h"
#include "render/GHandler.h"
#include "scene/GSpriteManager.h"

namespace {

class SpriteManagerGL : public GLFixture {
protected:
    // A 64 x 32 image of 16 x 16 cells, each a different opaque colour.
    static sf::Color cellColour(int column, int row) {
        // Columns 0 to 3 give red 40 to 190 and rows 0 and 1 give green 60 and 180, so no two
        // cells share a colour. A sixth column (290) or a third row (300) would no longer fit a
        // byte.
        return sf::Color(static_cast<sf::Uint8>(40 + 50 * column), static_cast<sf::Uint8>(60 + 120 * row),
                         90);
    }
    // Returns void because ASSERT_TRUE can only leave a void function. If saving the image fails,
    // the sheet text is not written, but the calling test still goes on.
    static void writeSheet(const std::string& sheet, const std::string& image, const std::string& text) {
        sf::Image pixels;
        pixels.create(64, 32);
        for (unsigned y = 0; y < 32; ++y)
            for (unsigned x = 0; x < 64; ++x) pixels.setPixel(x, y, cellColour(x / 16, y / 16));
        ASSERT_TRUE(pixels.saveToFile(image));
        std::ofstream(sheet, std::ios::binary) << text;
    }
};

TEST_F(SpriteManagerGL, WholeSheetTakesTheNextSlotAndReportsIt) {
    // Cell sizes of 0 keep the image whole, so the corners are fractions of 64 x 32: u runs from
    // 16/64 = 0.25 to 32/64 = 0.5, v from 0 to 1, and the layer is -1.
    writeSheet("whole.sprt", "whole.png", "0\r\n0\r\nwhole.png\r\nJane\r\n16\r\n0\r\n32\r\n32\r\n");
    GSpriteManager manager;
    testing::internal::CaptureStdout();
    manager.load("whole.sprt");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "2\n");
    EXPECT_EQ(gHandler.textureSlotSize(2), glm::vec3(64.f, 32.f, 1.f));
    const GSprite jane = manager.get("Jane");
    EXPECT_EQ(jane.texSlot, 2);
    EXPECT_EQ(jane.uvMin, glm::vec3(0.25f, 0.f, -1.f));
    EXPECT_EQ(jane.uvMax, glm::vec3(0.5f, 1.f, -1.f));

    manager.load("whole.sprt");  // a reload takes another slot
    ASSERT_EQ(manager.entries.size(), 2u);
    EXPECT_EQ(manager.entries[1].sprite.texSlot, 3);
}

TEST_F(SpriteManagerGL, CutSheetSpriteBelowTheTopRowShowsItsOwnCell) {
    writeSheet("cut.sprt", "cut.png", "16\n16\ncut.png\nTile\n16\n16\n32\n32\n");
    GSpriteManager manager;
    manager.load("cut.sprt");
    GSprite tile = manager.get("Tile");
    EXPECT_EQ(tile.uvMin.z, 5.f);  // row 1 of a 4-cell-wide image, column 1
    tile.position = {100.f, 100.f, 0.f};
    tile.width = tile.height = 64.f;
    gHandler.registerElement(&tile, 0);
    renderFrame();
    const sf::Color want = cellColour(1, 1);
    // The tile covers 100 to 164 on both axes, so the samples lie near two opposite corners and at
    // the centre. All must show the one cell's colour, (90, 180, 90).
    for (auto [x, y] : {std::pair{104, 104}, {132, 132}, {160, 160}}) {
        const glm::u8vec4 got = readPixel(x, y);
        EXPECT_EQ(glm::ivec3(got), glm::ivec3(want.r, want.g, want.b)) << x << ", " << y;
    }
}

TEST_F(SpriteManagerGL, NoHeaderOrNoFreeSlotLoadsNothing) {
    GSpriteManager manager;
    manager.load("missing.sprt");  // created empty by the file buffer
    EXPECT_TRUE(manager.entries.empty());
    EXPECT_TRUE(gHandler.textureSlotFree[2]);

    writeSheet("full.sprt", "full.png", "0\n0\nfull.png\nA\n0\n0\n1\n1\n");
    // The sheet is complete and holds one record, so with every slot reserved only the lack of a
    // slot can keep the entries empty.
    for (int slot = 0; slot < GHandler::TextureSlotCount; ++slot) gHandler.reserveTextureSlot(slot);
    testing::internal::CaptureStdout();
    manager.load("full.sprt");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "-1\n");
    EXPECT_TRUE(manager.entries.empty());
}

}  // namespace
