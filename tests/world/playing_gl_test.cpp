// The playing state built from the shipped sheets and level, drawn into a real context.
#include <SFML/Graphics/Image.hpp>

#include "app/Game.h"
#include "app/GamePlaying.h"
#include "gl_fixture.h"
#include "render/GHandler.h"
#include "world/EPlayer.h"

namespace {

using PlayingGL = GLFixture;

TEST_F(PlayingGL, ShippedAssetsLoadAndThePlayerIsDrawnWhereItStands) {
    Game game;
    game.dt = 0.016666f;
    GamePlaying playing;
    for (const char* name : {"Jane", "Hatman", "Stink"}) {
        const GSprite sprite = playing.sprites.get(name);
        EXPECT_GE(sprite.texSlot, 2) << name;
        EXPECT_GT(sprite.width, 0.f) << name;
    }
    ASSERT_EQ(playing.tileMap.tileSprites.size(), 4u);
    for (const GSprite& tile : playing.tileMap.tileSprites) {
        EXPECT_GE(tile.texSlot, 2);
        EXPECT_EQ(tile.height, 16.f);
    }
    EXPECT_GT(playing.entities.size(), 1u);  // the level's enemies after the player

    playing.enter();
    playing.update(game);
    renderFrame();

    // Texel (8, 16) of "Jane", which starts at the image's top-left, drawn at twice the size.
    sf::Image sheet;
    ASSERT_TRUE(sheet.loadFromFile("Sprites.png"));
    const sf::Color texel = sheet.getPixel(8, 16);
    ASSERT_EQ(texel.a, 255) << "pick an opaque texel of Jane";
    const GSprite& jane = playing.player->sprite;
    const glm::vec2 topLeft = 2.f * (glm::vec2(jane.position) - jane.origin - playing.camera);
    const glm::u8vec4 drawn = readPixel(static_cast<int>(topLeft.x) + 17, static_cast<int>(topLeft.y) + 33);
    EXPECT_EQ(glm::ivec3(drawn), glm::ivec3(texel.r, texel.g, texel.b));
    playing.exit();
}

}  // namespace
