// The key rebinding screen, driven through the real input dispatch.
#include <gtest/gtest.h>

#include <SFML/Window/Keyboard.hpp>

#include "app/Game.h"
#include "app/menus/GameOptions.h"
#include "app/menus/GameRebind.h"
#include "app/menus/GameTitle.h"
#include "gl_fixture.h"
#include "ui/batch_capture.h"
#include "ui/menu_screens.h"

namespace {

using Keys = sf::Keyboard;

int* const allBindings[7] = {&keyJump, &keyPause, &keySlow, &keyLeft, &keyRight, &keyUp, &keyDown};

std::vector<int> bindingValues() {
    std::vector<int> values;
    for (int* b : allBindings) values.push_back(*b);
    return values;
}

using RebindKeys = MenuScreensOn<BatchCapture>;

TEST_F(RebindKeys, StoresEachKeyAndAsksForTheNext) {
    auto* rebind = show(new GameRebind);
    EXPECT_EQ(rebind->prompt.getText(), "Press key for Jump");
    press(Keys::A);
    press(Keys::B);
    EXPECT_EQ(keyJump, 0);
    EXPECT_EQ(keyPause, 1);
    EXPECT_EQ(rebind->prompt.getText(), "Press key for Slow");
    EXPECT_EQ(rebind->current, 2);
    EXPECT_EQ(game.state, rebind);
}

TEST_F(RebindKeys, ShowsTheHeldKeyAndProgressAndWarnsOfSharedAndFixedKeys) {
    auto* rebind = show(new GameRebind);
    EXPECT_EQ(rebind->progress.getText(), "1 of 7");
    EXPECT_EQ(rebind->held.getText(), "Now: Space");
    struct Case {
        int key;
        const char* progress;
        const char* held;  // of the binding asked for next
        const char* warning;
    };
    const Case cases[] = {
        {Keys::D, "2 of 7", "Now: P", "Warning: D was the editor switch; F1 still works"},  // Jump
        {Keys::Left, "3 of 7", "Now: O", "Warning: Left is also the key for Left"},         // Pause
        {Keys::O, "4 of 7", "Now: Left", ""},                                               // Slow, as it was
        {Keys::F1, "5 of 7", "Now: Right", "Warning: F1 is also the editor switch"},        // Left
        {Keys::S, "6 of 7", "Now: Up", "Warning: S was the editor's save; Ctrl+S still works"},
        {Keys::D, "7 of 7", "Now: Down",
         "Warning: D is also the key for Jump; D was the editor switch; F1 still works"},  // Up
    };
    for (const Case& c : cases) {
        press(c.key);
        EXPECT_EQ(rebind->progress.getText(), c.progress);
        EXPECT_EQ(rebind->held.getText(), c.held);
        EXPECT_EQ(rebind->warning.getText(), c.warning);
    }
    EXPECT_EQ(keyJump, Keys::D);  // warned, not refused
    EXPECT_EQ(keyUp, Keys::D);
}

TEST_F(RebindKeys, EscapeStopsAtSettingsKeepingWhatWasStored) {
    auto* rebind = show(new GameRebind);
    press(Keys::K);
    const std::vector<int> before = bindingValues();
    press(Keys::Escape);  // the settings screen hears it too, and must not go on to quit
    auto* options = current<GameOptions>();
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->active);
    EXPECT_EQ(timesRetired(rebind), 1);
    EXPECT_EQ(bindingValues(), before);
    EXPECT_EQ(keyJump, Keys::K);
    game.update();
    press(Keys::B);  // the next press is the settings screen's own again
    EXPECT_NE(current<GameTitle>(), nullptr);
}

TEST_F(RebindKeys, SeventhKeyReturnsAndLaterKeysOfTheFrameAreNotStored) {
    auto* rebind = show(new GameRebind);
    for (const int key : {Keys::Num1, Keys::Num2, Keys::Num3, Keys::Num4, Keys::Num5, Keys::Num6, Keys::Num7})
        press(key);
    EXPECT_EQ(bindingValues(), (std::vector<int>{Keys::Num1, Keys::Num2, Keys::Num3, Keys::Num4, Keys::Num5,
                                                 Keys::Num6, Keys::Num7}));
    ASSERT_NE(current<GameOptions>(), nullptr);
    press(Keys::Num8);  // the retired screen still hears it before the next update
    press(Keys::Num9);
    EXPECT_EQ(keyDown, Keys::Num7);
    EXPECT_EQ(rebind->current, 7);
    EXPECT_EQ(timesRetired(rebind), 1);
    game.update();  // deletes the screen: its prompt must not be deleted with the layer list
}

TEST_F(RebindKeys, TheLastKeysWarningStaysOnTheSettingsScreen) {
    // WASD: the seventh key, S, is also the editor's save; its warning outlives the screen.
    show(new GameRebind);
    for (const int key : {Keys::Space, Keys::P, Keys::O, Keys::A, Keys::D, Keys::W, Keys::S}) press(key);
    auto* options = current<GameOptions>();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->warning.getText(), "Warning: S was the editor's save; Ctrl+S still works");
    const auto& layer = gHandler.layerElements(3);
    EXPECT_NE(std::find(layer.begin(), layer.end(), &options->warning), layer.end());
    game.update();

    // Left with Escape after a key that warns of nothing: nothing is left to say.
    press(Keys::Enter);
    auto* rebind = current<GameRebind>();
    ASSERT_NE(rebind, nullptr);
    press(Keys::Num9);
    EXPECT_EQ(rebind->warning.getText(), "");
    press(Keys::Escape);
    options = current<GameOptions>();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->warning.getText(), "");
}

TEST_F(RebindKeys, SeventhKeyReturnReopensRebindingWithReturnAsJump) {
    show(new GameRebind);
    for (int i = 0; i < 6; ++i) press(Keys::A);
    press(Keys::Enter);
    auto* again = current<GameRebind>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(keyJump, Keys::Enter);
    EXPECT_EQ(keyDown, Keys::Enter);
    EXPECT_EQ(again->prompt.getText(), "Press key for Pause");
    EXPECT_EQ(game.retiredStates.size(), 2u);  // the first rebinding screen and the settings screen
}

TEST_F(RebindKeys, PromptIsDrawnWithTheScreenAndDeletedOnlyAsAMember) {
    auto* rebind = show(new GameRebind);
    const auto& layer = gHandler.layerElements(3);
    EXPECT_NE(std::find(layer.begin(), layer.end(), &rebind->prompt), layer.end());
    EXPECT_FLOAT_EQ(rebind->prompt.textScale, 2.f);
    EXPECT_EQ(rebind->prompt.position, glm::vec3(200.f, 150.f, 0.f));
    press(Keys::Escape);
    game.update();
    EXPECT_EQ(std::find(layer.begin(), layer.end(), static_cast<GElement*>(&rebind->prompt)), layer.end());
}

using RebindGL = MenuScreensOn<GLFixture>;

TEST_F(RebindGL, OpenedWithTheMouseAsksForJumpAndBackReturns) {
    show(new GameOptions);
    click(400, 162);  // "Rebind": no key press reaches the new screen
    auto* rebind = current<GameRebind>();
    ASSERT_NE(rebind, nullptr);
    EXPECT_EQ(rebind->prompt.getText(), "Press key for Jump");
    renderFrame();
    click(400, 262);  // "Back"
    EXPECT_NE(current<GameOptions>(), nullptr);
    EXPECT_EQ(keyJump, sf::Keyboard::Space);
}

}  // namespace
