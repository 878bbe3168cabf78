/*
 * Asks for the bindings one after another and stores each press at once. `current` is the binding
 * being asked for; a key or a pad button is written through the pointers in `bindings`, then
 * next() moves on, so a step takes one or the other. After the last binding, or on Back or Escape,
 * backToSettings opens the settings screen with the last warning. Leaving early keeps what is
 * stored so far.
 */
#include "app/menus/GameRebind.h"

#include <SFML/Window/Keyboard.hpp>

#include "app/FixedKeys.h"
#include "app/Game.h"
#include "app/ScreenLayout.h"
#include "app/menus/MenuButton.h"
#include "render/GHandler.h"
#include "ui/KeyNames.h"

namespace {
constexpr int BackButton = 0;
}  // namespace

// The order here is the order of the prompts. The pad pointers lead into currentGame, which must
// be set before this screen is made.
GameRebind::GameRebind()
    : prompt(0), bindings{{"Jump", &keyJump, &currentGame->padBindings.jump},
                          {"Pause", &keyPause, &currentGame->padBindings.pause},
                          {"Slow", &keySlow, &currentGame->padBindings.slow},
                          {"Left", &keyLeft, &currentGame->padBindings.left},
                          {"Right", &keyRight, &currentGame->padBindings.right},
                          {"Up", &keyUp, &currentGame->padBindings.up},
                          {"Down", &keyDown, &currentGame->padBindings.down}} {
    addMenuButton(*this, "Back", BackButton, 250.f);
    addBorrowedElement(&prompt, ScreenLayer::Content, true);
    prompt.textScale = 2.f;
    prompt.position = {200.f, 150.f, 0.f};  // over the left edge of the button column
    prompt.colour = {themeColour[0], themeColour[1], themeColour[2], 1.f};
    progress.textScale = 2.f;
    progress.position = {200.f, 120.f, 0.f};
    progress.colour = prompt.colour;
    warning.textScale = 2.f;
    held.textScale = 2.f;
    held.position = {200.f, 172.f, 0.f};
    held.colour = prompt.colour;
    warning.position = {100.f, 200.f, 0.f};  // between the prompt and "Back", wider than both
    warning.wrapWidth = 600.f;
    warning.colour = {0.95f, 0.45f, 0.1f, 1.f};
    for (GText* line : {&progress, &held, &warning}) {
        line->pickMode = 0;
        addBorrowedElement(line, ScreenLayer::Content, true);
    }
    showPrompt();
}

// Needs `current` below BindingCount, which next() checks first.
void GameRebind::showPrompt() {
    prompt.setText("Press key for " + bindings[current].name);
    held.setText("Now: " + keyName(*bindings[current].key));
    progress.setText(std::to_string(current + 1) + " of " + std::to_string(BindingCount));
}

// A key used twice is stored all the same and only warned of. With J already on Jump and Pause,
// storing it for Slow names both, joined by "and", then the fixed use after "; " if there is one.
// With no clash the old warning is cleared.
void GameRebind::warnAbout(int code, int stored) {
    std::string text;
    for (int i = 0; i < BindingCount; ++i)
        if (i != stored && *bindings[i].key == code)
            text += (text.empty() ? keyName(code) + " is also the key for " : " and ") + bindings[i].name;
    const std::string fixed = fixedUseOf(code);
    if (!fixed.empty()) text += (text.empty() ? "" : "; ") + fixed;
    warning.setText(text.empty() ? "" : "Warning: " + text);
}

void GameRebind::onKey(int code) {
    if (!active) return;
    if (code == sf::Keyboard::Escape) {
        // Back to the settings screen and no further: that screen hears this press too and
        // would take Escape on to the title screen, which quits.
        backToSettings(code);
        return;
    }
    // `current` stays at BindingCount if there is no settings screen to go to; this keeps a
    // further key from writing past the table.
    if (current >= BindingCount) return;
    *bindings[current].key = code;
    // Comes before next(), which moves `current` and may leave with this warning.
    warnAbout(code, current);
    next();
}

// Button 0 presses the highlighted button if it can, and is otherwise bound like the others.
void GameRebind::onPadButton(int button) {
    if (!active || (button == 0 && pressHighlighted()) || current >= BindingCount) return;
    *bindings[current].padButton = button;
    warning.setText("");  // it spoke of the last key
    next();
}

void GameRebind::next() {
    ++current;
    if (SoundOut* out = gameSound()) out->cue(Cue::Bound);
    if (current == BindingCount)
        onButton(BackButton, nullptr);
    else
        showPrompt();
}

void GameRebind::onButton(int id, GButton*) {
    if (!active) return;
    if (id != BackButton) return;
    MenuSounds::pressed();
    backToSettings(-1);
}

void GameRebind::backToSettings(int openingKey) {
    const MenuRoutes& menus = currentGame->menus;
    // The warning about the last key stored stays in view: the seventh key leaves at once.
    if (menus.options) switchMenuScreen(*this, menus.options(openingKey, warning.getText()));
}
