#include "app/editor/LevelNameField.h"

#include <SFML/Window/Keyboard.hpp>

#include "render/GHandler.h"
#include "ui/KeyChars.h"
#include "ui/SClipboard.h"

LevelNameField::LevelNameField() {
    text.textScale = 2.f;
}

namespace {

// What a key types into a name: the engine's characters, and '-' and '_', which names take
// but the engine's table leaves out.
char nameChar(int code, bool shift) {
    if (code == sf::Keyboard::Hyphen) return shift ? '_' : '-';
    return keyToChar(code, shift);
}

}  // namespace

void LevelNameField::onKeyPress(int code, KeyModifiers mods) {
    if (gHandler.focusedField() != this) return;
    if (skipOpeningPress) {
        skipOpeningPress = false;
        return;
    }
    if (mods.control) {
        if (code == sf::Keyboard::V) typed += clipboard.get();
        if (code == sf::Keyboard::C) clipboard.set(typed);
    } else if (code == sf::Keyboard::Backspace) {
        if (!typed.empty()) typed.pop_back();
    } else if (const char c = nameChar(code, mods.shift)) {
        typed += c;
    }
    show();
}

void LevelNameField::clear() {
    typed.clear();
    show();
}

void LevelNameField::show() {
    text.setText(typed);
}
