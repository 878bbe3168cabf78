/*
 * Shows and changes the volumes and the screen scaling, and leads on to the rebinding and title
 * screens. Keys that change a setting or leave the screen are turned into button ids, as is
 * back(), and end in onButton, which makes the change in the SoundOut or gHandler. The screen
 * keeps no copy of a setting: showLevels and showScaling read it back from there to write the
 * labels. Without a SoundOut the volume buttons change nothing, while the scaling can still be
 * switched.
 */
#include "app/menus/GameOptions.h"

#include <SFML/Window/Keyboard.hpp>
#include <algorithm>
#include <memory>
#include <string>

#include "app/Game.h"
#include "app/ScreenLayout.h"
#include "app/menus/MenuButton.h"
#include "render/GHandler.h"

namespace {

constexpr float EffectsRow = 350.f;
constexpr float MusicRow = 410.f;
constexpr float ScalingRow = 470.f;

GText* addLevelLine(GameState& screen, float y) {
    GText* line = screen.addOwnedElement(std::make_unique<GText>(0), 3, true);
    line->textScale = 2.f;
    line->position = {335.f, y + 5.f, 0.f};  // between the "-" and "+" buttons
    line->colour = {themeColour[0], themeColour[1], themeColour[2], 1.f};
    return line;
}

// `level` moved by `steps` steps, kept in 0..100.
int stepped(int level, int steps) {
    return std::clamp(level + steps * SoundLevels::Step, 0, 100);
}

}  // namespace

// The level lines and the scaling button must exist before showLevels and showScaling fill them
// in. They belong to the screen's lists, while padName, keysLine and warning are members and only
// lent to them.
GameOptions::GameOptions(int key, const std::string& rebindWarning) : openingKey(key) {
    addMenuButton(*this, "Rebind", RebindButton, 150.f);
    addMenuButton(*this, "Back", BackButton, 250.f);
    // Narrow buttons at the ends of the middle half, the level written between them.
    addMenuButton(*this, "-", EffectsDown, EffectsRow, 0.25f, 0.075f);
    // 0.675 + 0.075 = 0.75, so the pair spans 0.25 to 0.75 of the width.
    addMenuButton(*this, "+", EffectsUp, EffectsRow, 0.675f, 0.075f);
    addMenuButton(*this, "-", MusicDown, MusicRow, 0.25f, 0.075f);
    addMenuButton(*this, "+", MusicUp, MusicRow, 0.675f, 0.075f);
    scalingButton = addMenuButton(*this, "", ScalingButton, ScalingRow);
    effectsLine = addLevelLine(*this, EffectsRow);
    musicLine = addLevelLine(*this, MusicRow);
    showLevels();
    showScaling();
    padName.textScale = 2.f;
    padName.position = {200.f, 505.f, 0.f};  // under the scaling row, at the button column's left edge
    padName.colour = {themeColour[0], themeColour[1], themeColour[2], 1.f};
    padName.pickMode = 0;
    addBorrowedElement(&padName, ScreenLayer::Content, true);
    showPadName();
    keysLine.textScale = 2.f;
    keysLine.position = {100.f, 540.f, 0.f};  // under the pad's name, wider than the buttons
    keysLine.wrapWidth = 600.f;
    keysLine.colour = padName.colour;
    keysLine.pickMode = 0;
    keysLine.setText("Keys: " + keyBindingsLine());
    addBorrowedElement(&keysLine, ScreenLayer::Content, true);
    warning.textScale = 2.f;
    warning.position = {100.f, 290.f, 0.f};  // under "Back", above the volumes; as wide as on rebinding
    warning.wrapWidth = 600.f;
    warning.colour = {0.95f, 0.45f, 0.1f, 1.f};  // the rebinding screen's warning colour
    warning.pickMode = 0;
    warning.setText(rebindWarning);
    addBorrowedElement(&warning, ScreenLayer::Content, true);
}

// With no SoundOut the default SoundLevels are shown.
void GameOptions::showLevels() {
    const SoundOut* out = gameSound();
    const SoundLevels levels = out ? out->levels() : SoundLevels{};
    effectsLine->setText("Sound " + std::to_string(levels.effects) + "%");
    musicLine->setText("Music " + std::to_string(levels.music) + "%");
}

void GameOptions::showScaling() {
    setMenuButtonLabel(*scalingButton,
                       gHandler.scaling() == ViewFit::Scaling::Sharp ? "Scaling: sharp" : "Scaling: fill");
}

// `pads` may be null here, and firstConnectedPad must answer that with a negative number, since
// any other is used to read the name from `pads`.
void GameOptions::showPadName() {
    const PadSource* pads = currentGame ? currentGame->pads.get() : nullptr;
    const int pad = firstConnectedPad(pads);
    padName.visible = pad >= 0;
    if (pad >= 0) padName.setText("Controller: " + pads->name(static_cast<unsigned>(pad)));
}

// Which way the connection changed does not matter: another pad may still be there to name.
void GameOptions::onPadConnection(bool) {
    showPadName();
}

void GameOptions::back() {
    onButton(BackButton, nullptr);
}

void GameOptions::onKey(int code) {
    if (!active) return;
    // With Escape as openingKey, a first Escape is dropped and the second goes back; after a
    // different first key, Escape acts at once.
    const bool opening = code == openingKey;
    openingKey = -1;  // only the very next key can be the opening press
    // The highlight has first call on a key, so a Return that it takes does not also open the
    // rebinding screen.
    if (opening || highlightKey(code)) return;
    if (code == sf::Keyboard::Enter || code == sf::Keyboard::Space || code == sf::Keyboard::R)
        onButton(RebindButton, nullptr);
    if (code == sf::Keyboard::Escape || code == sf::Keyboard::E || code == sf::Keyboard::B)
        onButton(BackButton, nullptr);
    // Up, Down and Tab belong to the highlight; Left and Right act on its row.
    const GButton* on = highlighted();
    if (code != sf::Keyboard::Left && code != sf::Keyboard::Right) return;
    if (on && on->buttonId == ScalingButton) {
        onButton(ScalingButton, nullptr);
        return;
    }
    const bool music = on && (on->buttonId == MusicDown || on->buttonId == MusicUp);
    if (code == sf::Keyboard::Left) onButton(music ? MusicDown : EffectsDown, nullptr);
    if (code == sf::Keyboard::Right) onButton(music ? MusicUp : EffectsUp, nullptr);
}

void GameOptions::onButton(int id, GButton*) {
    if (!active) return;
    // The comparisons here and below rest on the order of the Button enum, with the volume ids
    // between RebindButton and ScalingButton.
    if (id < BackButton || id > ScalingButton) return;
    MenuSounds::pressed();
    const MenuRoutes& menus = currentGame->menus;
    if (id == BackButton && menus.title) switchMenuScreen(*this, menus.title());
    if (id == RebindButton && menus.rebind) switchMenuScreen(*this, menus.rebind());
    // Dealt with before the sound is looked up, so it does not depend on it.
    if (id == ScalingButton) {
        const bool sharp = gHandler.scaling() == ViewFit::Scaling::Sharp;
        gHandler.setScaling(sharp ? ViewFit::Scaling::Fill : ViewFit::Scaling::Sharp);
        showScaling();
        return;
    }
    SoundOut* out = gameSound();
    // Back and Rebind end here as well.
    if (id < EffectsDown || !out) return;
    // Both levels are read and set together, so the one not pressed keeps its value.
    SoundLevels levels = out->levels();
    if (id == EffectsDown || id == EffectsUp)
        levels.effects = stepped(levels.effects, id == EffectsUp ? 1 : -1);
    if (id == MusicDown || id == MusicUp) levels.music = stepped(levels.music, id == MusicUp ? 1 : -1);
    out->setLevels(levels);
    showLevels();
}
