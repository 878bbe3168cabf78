// The settings screen, driven through the real input dispatch.
#include <gtest/gtest.h>

#include <SFML/Window/Keyboard.hpp>
#include <string>

#include "app/menus/GameOptions.h"
#include "app/menus/GameRebind.h"
#include "app/menus/GameTitle.h"
#include "gl_fixture.h"
#include "ui/GButton.h"
#include "ui/GText.h"
#include "ui/batch_capture.h"
#include "ui/menu_screens.h"

namespace {

using OptionsKeys = MenuScreensOn<BatchCapture>;

// Enter, Space and R each open the rebinding screen, and the same press then reaches that new
// screen, which stores it for its first binding, Jump, and goes on to ask for Pause.
TEST_F(OptionsKeys, RebindKeysOpenRebindingWhichBindsThatKeyToJump) {
    for (const int key : {sf::Keyboard::Enter, sf::Keyboard::Space, sf::Keyboard::R}) {
        // Jump is bound to Space by default, so without another value here the Space round would
        // pass even if nothing had been stored.
        keyJump = sf::Keyboard::Z;
        auto* options = show(new GameOptions);
        press(key);
        auto* rebind = current<GameRebind>();
        ASSERT_NE(rebind, nullptr) << "key " << key;
        EXPECT_EQ(keyJump, key);
        EXPECT_EQ(rebind->prompt.getText(), "Press key for Pause");
        EXPECT_EQ(timesRetired(options), 1);
        // The update clears away the retired settings screen, so the next key starts its round
        // without it.
        game.update();
    }
}

TEST_F(OptionsKeys, ListsTheBindingsAsTheyAreNow) {
    // Bound before the screen is made, so "Right: D" in the line shows that it is built from the
    // current bindings and not from the defaults.
    keyRight = sf::Keyboard::D;
    auto* options = show(new GameOptions);
    EXPECT_EQ(options->keysLine.getText(),
              "Keys: Jump: Space, Pause: P, Slow: O, Left: Left, Right: D, Up: Up, Down: Down");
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
    // No update has run since B, so the settings screen is still waiting in the list. A second
    // entry would mean that R had made one of the two screens leave as well.
    EXPECT_EQ(game.retiredStates.size(), 1u);
}

TEST_F(OptionsKeys, EscapeAndEReachTheNewTitleWhichQuits) {
    for (const int key : {sf::Keyboard::Escape, sf::Keyboard::E}) {
        show(new GameOptions);
        // Emptied for each key, or the 0 left by Escape would satisfy the check for E. An empty
        // status does not compare equal to 0.
        game.exitStatus.reset();
        press(key);
        EXPECT_EQ(game.exitStatus, 0) << "key " << key;
        EXPECT_NE(current<GameTitle>(), nullptr) << "key " << key;
    }
}

using OptionsGL = MenuScreensOn<GLFixture>;

// A row for the run: "Scaling: sharp" by default, pressed or Left / Right on its highlight
// to switch, and the renderer fits the view by it at once.
TEST_F(OptionsGL, ScalingRowSwitchesHowTheViewFillsALargeWindow) {
    gHandler.setDesignSize(800, 640);  // as the game lays its screens out
    gHandler.resize(1700, 1300);
    auto* options = show(new GameOptions);
    const auto labelOf = [](const GButton* button) {
        // Relies on the order in which a menu button holds its children: the highlight first, then
        // the label. The cast itself is unchecked.
        return static_cast<const GText*>(button->children[1])->getText();
    };
    ASSERT_NE(options->scalingButton, nullptr);
    EXPECT_EQ(labelOf(options->scalingButton), "Scaling: sharp");
    // The window offers 1700 / 800 = 2.125 across and 1300 / 640 = 2.03125 down. Sharp scaling
    // settles on the whole number 2.
    EXPECT_FLOAT_EQ(gHandler.viewFit().scale, 2.f);

    options->onButton(GameOptions::ScalingButton, nullptr);
    EXPECT_EQ(gHandler.scaling(), ViewFit::Scaling::Fill);
    EXPECT_EQ(labelOf(options->scalingButton), "Scaling: fill");
    // Fill keeps the fraction and takes the smaller ratio, the height's 2.03125, so that the view
    // still fits.
    EXPECT_FLOAT_EQ(gHandler.viewFit().scale, 1300.f / 640.f);

    // The highlight down to the row, then Left switches back; the volumes stay.
    for (int i = 0; i < 10 && options->highlighted() != options->scalingButton; ++i)
        press(sf::Keyboard::Down);
    // The search gives up after ten presses, so a row the highlight cannot reach fails here
    // instead of looping for ever.
    ASSERT_EQ(options->highlighted(), options->scalingButton);
    // Left turns the sound down when no row claims it, so unchanged effects below show that the
    // highlighted row took the key.
    const SoundLevels before = game.sound->levels();
    press(sf::Keyboard::Left);
    EXPECT_EQ(gHandler.scaling(), ViewFit::Scaling::Sharp);
    EXPECT_EQ(labelOf(options->scalingButton), "Scaling: sharp");
    EXPECT_EQ(game.sound->levels().effects, before.effects);
    press(sf::Keyboard::Right);
    EXPECT_EQ(gHandler.scaling(), ViewFit::Scaling::Fill);

    // A new settings screen shows the rule as it is: it lasts for the run.
    show(new GameOptions);
    EXPECT_EQ(labelOf(current<GameOptions>()->scalingButton), "Scaling: fill");
    // Leaves the handler with sharp scaling and a window of 800 by 640 instead of this test's
    // large one, as its settings outlast the screens.
    gHandler.setScaling(ViewFit::Scaling::Sharp);
    gHandler.setDesignSize(0, 0);
    gHandler.resize(800, 640);
}

TEST_F(OptionsGL, BackButtonReturnsToTheTitle) {
    auto* options = show(new GameOptions);
    // Goes by position on the screen, so this also fails if the row moves away from y = 262.
    click(400, 262);  // "Back"
    EXPECT_NE(current<GameTitle>(), nullptr);
    EXPECT_EQ(timesRetired(options), 1);
}

}  // namespace

namespace {

// The cases share one screen and each starts from the levels the one before left, so their order
// matters. From 100, three steps down give 70; five up would give 120 and stop at 100; two down
// give 80. Twelve steps down take the music from 100 to 0, not to -20, and two up make it 20.
TEST_F(OptionsKeys, VolumesStepByTenWithinZeroToHundredAndShowTheirLevel) {
    auto* options = show(new GameOptions);
    const struct {
        const char* name;
        int key;  // -1: the button instead
        int button;
        int times;
        int effects, music;
    } cases[] = {
        {"Left three times", sf::Keyboard::Left, 0, 3, 70, 100},
        {"Right past the top", sf::Keyboard::Right, 0, 5, 100, 100},
        {"the sound's - button", -1, GameOptions::EffectsDown, 2, 80, 100},
        {"the music's - button past the bottom", -1, GameOptions::MusicDown, 12, 80, 0},
        {"the music's + button", -1, GameOptions::MusicUp, 2, 80, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < c.times; ++i) {
            if (c.key >= 0)
                press(c.key);
            else
                options->onButton(c.button, nullptr);
        }
        EXPECT_EQ(game.sound->levels().effects, c.effects);
        EXPECT_EQ(game.sound->levels().music, c.music);
        EXPECT_EQ(options->effectsLine->getText(), "Sound " + std::to_string(c.effects) + "%");
        EXPECT_EQ(options->musicLine->getText(), "Music " + std::to_string(c.music) + "%");
    }
    EXPECT_EQ(game.state, options);  // no volume key leaves the screen

    // With the highlight on the music's row, Left and Right turn the music.
    for (int i = 0;
         i < 8 && !(options->highlighted() && options->highlighted()->buttonId >= GameOptions::MusicDown);
         ++i)
        press(sf::Keyboard::Down);
    // Only a missing highlight ends the test here. One that stopped on another row shows in the
    // levels below, where the music must go from 20 to 30 while the sound stays at 80.
    ASSERT_NE(options->highlighted(), nullptr);
    press(sf::Keyboard::Right);
    EXPECT_EQ(game.sound->levels().music, 30);
    EXPECT_EQ(game.sound->levels().effects, 80);
    press(sf::Keyboard::Left);
    press(sf::Keyboard::Left);
    EXPECT_EQ(game.sound->levels().music, 10);
    EXPECT_EQ(options->musicLine->getText(), "Music 10%");
}

}  // namespace
