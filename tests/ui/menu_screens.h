#pragma once

#include <gtest/gtest.h>

#include "app/Game.h"
#include "app/GameState.h"
#include "app/menus/MenuScreens.h"
#include "render/GHandler.h"

// Drives menu screens through the renderer's real key and mouse dispatch. Base is
// BatchCapture (keys only, no GL) or GLFixture (clicks need the pick pass). Screens left
// over at the end are deleted the way the game would.
template <typename Base>
class MenuScreensOn : public Base {
protected:
    MenuScreensOn() { installMenuScreens(game); }

    void TearDown() override {
        game.update();  // deletes retired screens
        GameState* last = game.state;
        game.state = nullptr;
        delete last;
        Base::TearDown();
    }

    // Makes `screen` current, retiring the one it replaces as a screen switch does.
    template <typename Screen>
    Screen* show(Screen* screen) {
        if (game.state) game.retiredStates.push_back(game.state);
        game.setState(screen);
        return screen;
    }
    static void press(int code) { gHandler.handleKeyPressed(code, true); }
    // A left press and release at window pixel (x, y), as the window reports them.
    static void click(int x, int y) {
        gHandler.handleMouseButton(x, y, false, true);
        gHandler.handleMouseButton(x, y, false, false);
    }
    template <typename Screen>
    Screen* current() const {
        return dynamic_cast<Screen*>(game.state);
    }
    int timesRetired(const GameState* s) const {
        int n = 0;
        for (const GameState* r : game.retiredStates) n += r == s;
        return n;
    }

    Game game;
};
