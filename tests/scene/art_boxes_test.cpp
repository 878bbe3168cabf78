// What is drawn is what hits: the characters' ink, read from the shipped sprite sheet,
// against the boxes the world collides them by.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "scene/SpriteSheet.h"
#include "world/EProjectile.h"
#include "world/LevelGeometry.h"

namespace {

// The ink (alpha above zero) of a sheet's sprite: its bounds about the sprite's centre, in
// image pixels, right and bottom exclusive.
struct Ink {
    float left = 0.f, top = 0.f, right = 0.f, bottom = 0.f;
};

Ink inkOf(const std::string& name) {
    std::ifstream in(QV_ASSETS_DIR "/Sprites.sprt");
    std::stringstream text;
    text << in.rdbuf();
    const SpriteSheet sheet = parseSpriteSheet(text.str());
    sf::Image image;
    EXPECT_TRUE(image.loadFromFile(QV_ASSETS_DIR "/" + sheet.imageName));
    for (const SpriteRecord& r : sheet.records) {
        if (r.name != name) continue;
        const int x0 = static_cast<int>(r.x0), y0 = static_cast<int>(r.y0);
        const int x1 = static_cast<int>(r.x1), y1 = static_cast<int>(r.y1);
        int left = x1, top = y1, right = x0, bottom = y0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)).a > 0) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    right = std::max(right, x + 1);
                    bottom = std::max(bottom, y + 1);
                }
        const float cx = (r.x0 + r.x1) / 2.f, cy = (r.y0 + r.y1) / 2.f;
        return {left - cx, top - cy, right - cx, bottom - cy};
    }
    ADD_FAILURE() << "no sprite " << name;
    return {};
}

// A cloud hurts Jane where its ink overlaps her: its box must be exactly its ink.
TEST(ArtBoxes, StinkCloudsInkIsItsHitBox) {
    const Ink ink = inkOf("Stink");
    EXPECT_EQ(ink.left, EProjectile::Extent.left);
    EXPECT_EQ(ink.top, EProjectile::Extent.top);
    EXPECT_EQ(ink.right, EProjectile::Extent.right);
    EXPECT_EQ(ink.bottom, EProjectile::Extent.bottom);
}

// Jane's picture stands in her box, reaching its sides and feet, so ink that meets hers
// meets her box; at most her top row is empty.
TEST(ArtBoxes, JanesInkFillsHerBox) {
    const Ink ink = inkOf("Jane");
    EXPECT_EQ(ink.left, -CharacterHalfSize.x);
    EXPECT_EQ(ink.right, CharacterHalfSize.x);
    EXPECT_EQ(ink.bottom, CharacterHalfSize.y);
    EXPECT_GE(ink.top, -CharacterHalfSize.y);
    EXPECT_LE(ink.top, -CharacterHalfSize.y + 1.f);
}

}  // namespace
