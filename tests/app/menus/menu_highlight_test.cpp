// The menus' highlight, moved by keys and by a pad fed through the main loop's handler.
#include <gtest/gtest.h>

#include <SFML/Window/Keyboard.hpp>
#include <initializer_list>
#include <memory>

#include "app/GameEvents.h"
#include "app/menus/GameOptions.h"
#include "app/menus/GameRebind.h"
#include "app/menus/GameTitle.h"
#include "ui/GButton.h"
#include "ui/GText.h"
#include "ui/batch_capture.h"
#include "ui/fake_pad.h"
#include "ui/menu_screens.h"

namespace {

using Keys = sf::Keyboard;

std::string label(const GButton* button) {
    return button ? static_cast<const GText*>(button->children[1])->getText() : "(none)";
}

class MenuHighlight : public MenuScreensOn<BatchCapture> {
protected:
    void SetUp() override {
        MenuScreensOn<BatchCapture>::SetUp();
        auto owned = std::make_unique<FakePads>();
        pads = owned.get();
        game.pads = std::move(owned);
    }
    void plugIn(const char* name) {
        pads->pads[0].connected = true;
        pads->pads[0].name = name;
        events.handle(padConnectionEvent(0, true));
    }
    void pressAll(std::initializer_list<Keys::Key> keys) {
        for (const Keys::Key key : keys) press(key);
    }
    // A d-pad press down (or up) and its release, as the pad reports them.
    void dpad(float y) {
        events.handle(padMoveEvent(0, sf::Joystick::PovY, y));
        events.handle(padMoveEvent(0, sf::Joystick::PovY, 0.f));
    }

    FakePads* pads = nullptr;
    GameEvents events{game};
};

TEST_F(MenuHighlight, KeysMoveRoundTheTitleAndReturnPressesAtTheNextUpdate) {
    struct Case {
        std::initializer_list<Keys::Key> keys;
        const char* highlighted;
    };
    const Case cases[] = {
        {{Keys::Down}, "Play"},
        {{Keys::Tab}, "Play"},
        {{Keys::Up}, "Exit"},
        {{Keys::Down, Keys::Down}, "Settings"},
        {{Keys::Down, Keys::Down, Keys::Down, Keys::Down}, "Play"},  // round the end
        {{Keys::Up, Keys::Up}, "Settings"},
        {{Keys::Tab, Keys::Tab, Keys::Up}, "Play"},
    };
    for (const Case& c : cases) {
        auto* title = show(new GameTitle);
        EXPECT_FALSE(title->frame.visible);
        pressAll(c.keys);
        EXPECT_EQ(label(title->highlighted()), c.highlighted);
        EXPECT_TRUE(title->frame.visible);
        EXPECT_EQ(title->frame.target, title->highlighted());
    }
}

TEST_F(MenuHighlight, ReturnOpensTheHighlightedScreenWhichDoesNotHearIt) {
    auto* title = show(new GameTitle);
    pressAll({Keys::Down, Keys::Down, Keys::Return});
    EXPECT_EQ(game.state, title);  // pressed at the next update
    game.update();
    auto* options = current<GameOptions>();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->highlighted(), nullptr);

    // Again on the settings screen: "Rebind", whose first binding is not the Space.
    const int jump = keyJump;
    pressAll({Keys::Tab, Keys::Space});
    game.update();
    ASSERT_NE(current<GameRebind>(), nullptr);
    EXPECT_EQ(keyJump, jump);
    EXPECT_EQ(current<GameRebind>()->current, 0);

    // Up, Up, Return: "Exit" stops the loop.
    show(new GameTitle);
    pressAll({Keys::Up, Keys::Return});
    game.update();
    EXPECT_FALSE(game.running);
}

// The full-screen keys belong to the window: on the title Return plays, Alt+Return must not.
TEST_F(MenuHighlight, FullScreenKeysAskForTheSwitchAndReachNoScreen) {
    const struct {
        const char* name;
        Keys::Key code;
        bool alt;
        bool asks;
    } cases[] = {
        {"F11", Keys::F11, false, true},
        {"Alt+F11", Keys::F11, true, true},
        {"Alt+Return", Keys::Return, true, true},
        {"Return", Keys::Return, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* title = show(new GameTitle);
        game.fullScreenAsked = false;
        sf::Event event = keyEvent(c.code);
        event.key.alt = c.alt;
        events.handle(event);
        EXPECT_EQ(game.fullScreenAsked, c.asks);
        EXPECT_EQ(game.state == title, c.asks) << "the title heard the key";
    }
    // Two presses before the main loop looks: back where it was.
    show(new GameTitle);
    game.fullScreenAsked = false;
    events.handle(keyEvent(Keys::F11));
    events.handle(keyEvent(Keys::F11));
    EXPECT_FALSE(game.fullScreenAsked);
}

TEST_F(MenuHighlight, PadMovesOncePerPushAndPressesAndGoesBack) {
    plugIn("Test Pad");
    auto* title = show(new GameTitle);
    events.handle(padButtonEvent(0, 1));  // nowhere to go back to from the title
    events.handle(padButtonEvent(0, 0));  // shows the highlight first
    EXPECT_EQ(label(title->highlighted()), "Play");
    // The stick held down moves one step however often it reports; sideways does nothing.
    for (const float y : {30.f, 60.f, 100.f}) events.handle(padMoveEvent(0, sf::Joystick::Y, y));
    events.handle(padMoveEvent(0, sf::Joystick::X, 100.f));
    EXPECT_EQ(label(title->highlighted()), "Settings");
    events.handle(padMoveEvent(0, sf::Joystick::Y, 20.f));  // back inside the dead zone
    events.handle(padMoveEvent(0, sf::Joystick::Y, -90.f));
    EXPECT_EQ(label(title->highlighted()), "Play");
    dpad(100.f);
    // Another pad's moves do not count while the first is connected.
    pads->pads[1].connected = true;
    events.handle(padMoveEvent(1, sf::Joystick::PovY, 100.f));
    EXPECT_EQ(label(title->highlighted()), "Settings");
    EXPECT_EQ(game.state, title);
    events.handle(padButtonEvent(0, 0));
    auto* options = current<GameOptions>();
    ASSERT_NE(options, nullptr);
    events.handle(padButtonEvent(0, 1));
    EXPECT_NE(current<GameTitle>(), nullptr);
}

TEST_F(MenuHighlight, RebindingTakesPadButtonsBesideKeysAndTheHighlightReachesBack) {
    plugIn("Test Pad");
    const PadBindings defaults;
    auto* rebind = show(new GameRebind);
    events.handle(padButtonEvent(0, 3));  // Jump
    press(Keys::A);                       // Pause, by key
    events.handle(padButtonEvent(0, 1));  // Slow: button 1 is a binding here, not back
    EXPECT_EQ(game.padBindings.jump, 3);
    EXPECT_EQ(game.padBindings.pause, defaults.pause);
    EXPECT_EQ(keyPause, Keys::A);
    EXPECT_EQ(game.padBindings.slow, 1);
    EXPECT_EQ(rebind->current, 3);
    EXPECT_EQ(rebind->prompt.getText(), "Press key for Left");
    // Keys stay bindings: Down is stored as Left, and no highlight shows.
    press(Keys::Down);
    EXPECT_EQ(keyLeft, Keys::Down);
    EXPECT_EQ(rebind->highlighted(), nullptr);
    dpad(100.f);
    EXPECT_EQ(label(rebind->highlighted()), "Back");
    events.handle(padButtonEvent(0, 0));
    EXPECT_NE(current<GameOptions>(), nullptr);
    EXPECT_EQ(game.padBindings.right, defaults.right);
}

TEST_F(MenuHighlight, SettingsShowThePlayingPadsName) {
    auto* options = show(new GameOptions);
    EXPECT_FALSE(options->padName.visible);
    plugIn("Pad Model 2");
    EXPECT_TRUE(options->padName.visible);
    EXPECT_EQ(options->padName.getText(), "Controller: Pad Model 2");
    pads->pads[0].connected = false;
    events.handle(padConnectionEvent(0, false));
    EXPECT_FALSE(options->padName.visible);
    // Shown from the start on a screen opened with a pad in.
    pads->pads[0].connected = true;
    options->onButton(0, nullptr);
    game.update();
    current<GameTitle>()->onButton(2, nullptr);
    EXPECT_TRUE(current<GameOptions>()->padName.visible);
}

}  // namespace
