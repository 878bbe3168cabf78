/*
 * Loads generated PNGs into numbered slots of the shared gHandler and checks the layered textures
 * that result, then checks how slots are handed out and refused. The loading tests write their
 * image with makeImage and pass its path on. They capture stdout because a cut prints its column
 * and row counts there.
 */
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include "gl_fixture.h"
#include "render/GHandler.h"

namespace {

class TextureSlotsTest : public GLFixture {
protected:
    // A generated image whose every pixel encodes its own coordinates.
    static std::string makeImage(const std::string& name, unsigned w, unsigned h) {
        sf::Image image;
        image.create(w, h);
        // Colour channels hold eight bits, so coordinates stay distinct only below 256; the
        // largest image here is 128 wide.
        for (unsigned y = 0; y < h; ++y)
            for (unsigned x = 0; x < w; ++x) image.setPixel(x, y, sf::Color(x, y, 7, 255));
        image.saveToFile(name);
        return name;
    }
};

TEST_F(TextureSlotsTest, CutImageIsOneLayerPerCellRowByRow) {
    testing::internal::CaptureStdout();
    // 128 / 8 gives 16 columns and 48 / 8 gives 6 rows, so 96 layers.
    gHandler.loadTextureSlot(5, makeImage("cut.png", 128, 48), 8, 8);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "A=16 B=6\n");
    EXPECT_EQ(gHandler.textureSlotSize(5), glm::vec3(8, 8, 96));
    EXPECT_FALSE(gHandler.textureSlotFree[5]);
    EXPECT_EQ(gHandler.boundTextureSlot(), -1);
    GLint layers = 0;
    // GL answers for the array texture bound on the active unit, so this needs the load to leave
    // its texture bound, even though boundTextureSlot reports -1.
    glGetTexLevelParameteriv(GL_TEXTURE_2D_ARRAY, 0, GL_TEXTURE_DEPTH, &layers);
    EXPECT_EQ(layers, 96);
    // Layer 18 is the second cell row, third column: its top-left pixel is image (16, 8).
    std::vector<sf::Uint8> all(8 * 8 * 96 * 4);
    glGetTexImage(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA, GL_UNSIGNED_BYTE, all.data());
    const sf::Uint8* layer18 = all.data() + 18 * 8 * 8 * 4;
    EXPECT_EQ(layer18[0], 16);
    EXPECT_EQ(layer18[1], 8);
    const sf::Uint8* last = layer18 + (7 * 8 + 7) * 4;  // bottom-right pixel of the cell
    EXPECT_EQ(last[0], 23);
    EXPECT_EQ(last[1], 15);
}

TEST_F(TextureSlotsTest, LeftoverPixelsAreDroppedAndZeroCellsLoadWhole) {
    testing::internal::CaptureStdout();
    // 100 / 16 is 6 with 4 pixels over, 20 / 16 is 1 with 4 over.
    gHandler.loadTextureSlot(6, makeImage("odd.png", 100, 20), 16, 16);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "A=6 B=1\n");
    EXPECT_EQ(gHandler.textureSlotSize(6), glm::vec3(16, 16, 6));
    testing::internal::CaptureStdout();
    gHandler.loadTextureSlot(7, makeImage("whole.png", 64, 32), 8, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(gHandler.textureSlotSize(7), glm::vec3(64, 32, 1));
}

TEST_F(TextureSlotsTest, AllocationStartsAtTwoAndEndsAtSixtyThree) {
    EXPECT_EQ(gHandler.allocateTextureSlot(), 2);
    int last = 2;
    // The first call took 2, so 61 more take 3 to 63.
    for (int i = 0; i < 61; ++i) last = gHandler.allocateTextureSlot();
    EXPECT_EQ(last, 63);
    EXPECT_EQ(gHandler.allocateTextureSlot(), -1);
}

TEST_F(TextureSlotsTest, OutOfRangeSlotsAreRefused) {
    testing::internal::CaptureStdout();
    gHandler.loadTextureSlot(-1, makeImage("x.png", 8, 8), 8, 8);
    // The line above has already written x.png, so only the slot number can be the reason for
    // refusal.
    gHandler.loadTextureSlot(64, "x.png", 8, 8);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(gHandler.textureSlotFree[63]);
}

TEST_F(TextureSlotsTest, MissingImageIsReportedAsAFailedLoad) {
    testing::internal::CaptureStdout();
    EXPECT_TRUE(gHandler.loadTextureSlot(3, makeImage("x.png", 8, 8), 8, 8));
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(gHandler.loadTextureSlot(4, "no-such-image.png", 8, 8));
}

}  // namespace
