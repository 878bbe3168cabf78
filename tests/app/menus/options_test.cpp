// The settings screen, driven through the real input dispatch.
#include <gtest/gtest.h>

#include <SFML/Window/Keyboard.hpp>

#include "app/menus/GameOptions.h"
#include "app/menus/GameRebind.h"
#include "app/menus/GameTitle.h"
#include "gl_fixture.h"
#include "ui/batch_capture.h"
#include "ui/menu_screens.h"

namespace {

using OptionsKeys = MenuScreensOn<BatchCapture>;

TEST_F(OptionsKeys, RebindKeysOpenRebindingWhichBindsThatKeyToJump) {
    for (const int key : {sf::Keyboard::Enter, sf::Keyboard::Space, sf::Keyboard::R}) {
        keyJump = sf::Keyboard::Z;
        auto* options = show(new GameOptions);
        press(key);
        auto* rebind = current<GameRebind>();
        ASSERT_NE(rebind, nullptr) << "key " << key;
        EXPECT_EQ(keyJump, key);
        EXPECT_EQ(rebind->prompt.getText(), "Press key for Pause");
        EXPECT_EQ(timesRetired(options), 1);
        game.update();
    }
}

TEST_F(OptionsKeys, BGoesBackToATitleThatStays) {
    auto* options = show(new GameOptions);
    press(sf::Keyboard::B);
    auto* title = current<GameTitle>();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->active);
    EXPECT_EQ(timesRetired(options), 1);
    press(sf::Keyboard::R);  // neither the retired settings screen nor the title reacts
    EXPECT_EQ(game.state, title);
    EXPECT_EQ(game.retiredStates.size(), 1u);
}

TEST_F(OptionsKeys, EscapeAndEReachTheNewTitleWhichQuits) {
    for (const int key : {sf::Keyboard::Escape, sf::Keyboard::E}) {
        show(new GameOptions);
        game.exitStatus.reset();
        press(key);
        EXPECT_EQ(game.exitStatus, 0) << "key " << key;
        EXPECT_NE(current<GameTitle>(), nullptr) << "key " << key;
    }
}

using OptionsGL = MenuScreensOn<GLFixture>;

TEST_F(OptionsGL, BackButtonReturnsToTheTitle) {
    auto* options = show(new GameOptions);
    click(400, 262);  // "Back"
    EXPECT_NE(current<GameTitle>(), nullptr);
    EXPECT_EQ(timesRetired(options), 1);
}

}  // namespace
