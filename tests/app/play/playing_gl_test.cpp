// The playing state built from the shipped sheets and level, drawn into a real context.
#include <SFML/Graphics/Image.hpp>
#include <SFML/Window/Keyboard.hpp>

#include "app/Game.h"
#include "app/play/GamePlaying.h"
#include "gl_fixture.h"
#include "render/GHandler.h"
#include "ui/GText.h"
#include "world/EPlayer.h"
#include "world/FixedStep.h"

namespace {

class PlayingGL : public GLFixture {
protected:
    // How many pixels of `line`'s middle row of ink (glyph row 2) match `wanted`.
    int inkPixels(const GText& line, bool (*wanted)(glm::u8vec4)) {
        const int y = static_cast<int>(line.position.y + 2.5f * line.textScale);
        int count = 0;
        for (int x = static_cast<int>(line.position.x); x < static_cast<int>(line.position.x + line.width);
             ++x)
            count += wanted(readPixel(x, y)) ? 1 : 0;
        return count;
    }
};

bool isRed(glm::u8vec4 p) {
    return p.r > 150 && p.g < 80 && p.b < 80;
}
bool isWhite(glm::u8vec4 p) {
    return p.r > 230 && p.g > 230 && p.b > 230;
}
bool isGold(glm::u8vec4 p) {
    return p.r > 230 && p.g > 180 && p.b < 120;
}

TEST_F(PlayingGL, ShippedAssetsLoadAndThePlayerIsDrawnWhereItStands) {
    Game game;
    game.dt = FixedStep;
    GamePlaying playing;
    for (const char* name : {"Jane", "Hatman", "Stink"}) {
        const GSprite sprite = playing.sprites.get(name);
        EXPECT_GE(sprite.texSlot, 2) << name;
        EXPECT_GT(sprite.width, 0.f) << name;
    }
    ASSERT_EQ(playing.tileView.tileSprites.size(), static_cast<std::size_t>(TileKindCount));
    for (const GSprite& tile : playing.tileView.tileSprites) {
        EXPECT_GE(tile.texSlot, 2);
        EXPECT_EQ(tile.height, 16.f);
    }
    // The raised checkpoint's look, from the same sheet.
    EXPECT_EQ(playing.tileView.variantSprite.texSlot, playing.tileView.tileSprites[TileCheckpoint].texSlot);
    EXPECT_NE(playing.tileView.variantSprite.uvMin, playing.tileView.tileSprites[TileCheckpoint].uvMin);
    EXPECT_EQ(playing.tileView.variantSprite.height, 16.f);
    EXPECT_GT(playing.entities.size(), 1u);  // the level's enemies after the player

    playing.enter();
    playing.update(game);
    renderFrame();

    // Texel (8, 16) of "Jane", which starts at the image's top-left, drawn at twice the size.
    sf::Image sheet;
    ASSERT_TRUE(sheet.loadFromFile("Sprites.png"));
    const sf::Color texel = sheet.getPixel(8, 16);
    ASSERT_EQ(texel.a, 255) << "pick an opaque texel of Jane";
    const GSprite& jane = *spriteOf(*playing.player);
    const glm::vec2 topLeft = 2.f * (glm::vec2(jane.position) - jane.origin - playing.camera);
    const glm::u8vec4 drawn = readPixel(static_cast<int>(topLeft.x) + 17, static_cast<int>(topLeft.y) + 33);
    EXPECT_EQ(glm::ivec3(drawn), glm::ivec3(texel.r, texel.g, texel.b));
    playing.exit();
}

TEST_F(PlayingGL, HeartsPauseLabelAndEndMessagesAreDrawnOverTheWorld) {
    GText(0).loadGlyphs("Font.txt");
    Game game;
    game.dt = FixedStep;
    GamePlaying playing;
    playing.enter();

    // A hit empties the third heart; hearts are 24 window pixels apart, each red across
    // the middle of its second ink row when full and hollow there when empty.
    playing.player->hurt();
    playing.update(game);
    renderFrame();
    const PlayHud& hud = playing.hud;
    const int row = static_cast<int>(hud.hearts.position.y + 2.5f * hud.hearts.textScale);
    for (int heart = 0; heart < 3; ++heart) {
        const int x = static_cast<int>(hud.hearts.position.x) + 24 * heart + 10;
        EXPECT_EQ(isRed(readPixel(x, row)), heart < 2) << "heart " << heart;
    }

    playing.onKey(keyPause);
    playing.update(game);
    renderFrame();
    EXPECT_GT(inkPixels(hud.pausedTitle, isWhite), 20) << "\"Paused\"";
    EXPECT_GT(inkPixels(hud.quitHint, [](glm::u8vec4 p) { return p.r > 150; }), 5);
    const glm::u8vec4 dimmed = readPixel(400, 600);
    EXPECT_LT(dimmed.r, 140) << "the overlay darkens the world";
    playing.onKey(keyPause);

    playing.quitRequested = true;  // touching the flag, alive
    playing.update(game);
    renderFrame();
    EXPECT_GT(inkPixels(hud.wonMessage, isGold), 20) << "\"Level complete!\"";
    EXPECT_EQ(inkPixels(hud.pausedTitle, isWhite), 0);

    playing.ending = PlayHud::Ending::None;  // the same frame for a death instead
    playing.player->health = 0;
    playing.update(game);
    renderFrame();
    EXPECT_GT(inkPixels(hud.diedMessage, isWhite), 20) << "out of hit points";
    playing.exit();
}

// The backdrop costs one draw call: the sky's colour is the clear, the rest one batch.
// The editor's A takes it away there, back to the flat colour of old.
TEST_F(PlayingGL, TheBackdropIsOneDrawCallAndTheEditorsSwitchRemovesIt) {
    Game game;
    game.dt = FixedStep;
    GamePlaying playing;
    playing.enter();
    const auto frameCalls = [&] {
        playing.update(game);
        const long before = gHandler.drawCallCount;
        renderFrame();
        return gHandler.drawCallCount - before;
    };
    // Pixels of `colour` along the window's top row (the level's tiles cover parts of it).
    const auto topRow = [&](glm::u8vec4 colour) {
        int count = 0;
        for (int x = 0; x < 800; x += 2) count += readPixel(x, 1) == colour ? 1 : 0;
        return count;
    };
    const glm::u8vec4 skyTop(164, 196, 225, 255), cream(236, 238, 209, 255);
    frameCalls();
    const long shown = frameCalls();
    EXPECT_GT(topRow(skyTop), 0) << "the sky's darkest band";

    playing.onKey(sf::Keyboard::D);  // the editor, with the backdrop
    const long editing = frameCalls();
    playing.onKey(sf::Keyboard::A);
    EXPECT_EQ(frameCalls(), editing - 1);
    EXPECT_EQ(topRow(skyTop), 0);
    EXPECT_GT(topRow(cream), 0) << "the menus' cream";
    playing.onKey(sf::Keyboard::D);
    EXPECT_EQ(frameCalls(), shown);
    EXPECT_GT(topRow(skyTop), 0);
    playing.exit();
}

}  // namespace
