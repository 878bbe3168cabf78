#include "app/menus/GameOptions.h"

#include <SFML/Window/Keyboard.hpp>

#include "app/Game.h"
#include "app/ScreenLayout.h"
#include "app/menus/MenuButton.h"
#include "render/GHandler.h"

namespace {
enum OptionsButton { BackButton = 0, RebindButton = 1 };
}  // namespace

GameOptions::GameOptions(int key) : openingKey(key) {
    addMenuButton(*this, "Rebind", RebindButton, 150.f);
    addMenuButton(*this, "Back", BackButton, 250.f);
    padName.textScale = 2.f;
    padName.position = {200.f, 320.f, 0.f};  // under the left edge of the button column
    padName.colour = {themeColour[0], themeColour[1], themeColour[2], 1.f};
    padName.pickMode = 0;
    addBorrowedElement(&padName, ScreenLayer::Content, true);
    showPadName();
}

void GameOptions::showPadName() {
    const PadSource* pads = currentGame ? currentGame->pads.get() : nullptr;
    const int pad = firstConnectedPad(pads);
    padName.visible = pad >= 0;
    if (pad >= 0) padName.setText("Controller: " + pads->name(static_cast<unsigned>(pad)));
}

void GameOptions::onPadConnection(bool) {
    showPadName();
}

void GameOptions::back() {
    onButton(BackButton, nullptr);
}

void GameOptions::onKey(int code) {
    if (!active) return;
    const bool opening = code == openingKey;
    openingKey = -1;  // only the very next key can be the opening press
    if (opening || highlightKey(code)) return;
    if (code == sf::Keyboard::Enter || code == sf::Keyboard::Space || code == sf::Keyboard::R)
        onButton(RebindButton, nullptr);
    if (code == sf::Keyboard::Escape || code == sf::Keyboard::E || code == sf::Keyboard::B)
        onButton(BackButton, nullptr);
}

void GameOptions::onButton(int id, GButton*) {
    if (!active) return;
    const MenuRoutes& menus = currentGame->menus;
    if (id == BackButton && menus.title) switchMenuScreen(*this, menus.title());
    if (id == RebindButton && menus.rebind) switchMenuScreen(*this, menus.rebind());
}
