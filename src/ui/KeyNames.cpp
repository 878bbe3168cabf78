/*
 * Turns a key code into display text by range: letters and digits are computed, codes from Escape
 * on are looked up in a table, and whatever is left falls back to its number. The ranges do not
 * overlap, so the order of the tests does not matter.
 */
#include "ui/KeyNames.h"

#include <SFML/Window/Keyboard.hpp>

namespace {

// Names of the codes from Escape on, in SFML's order (letters and digits come before it).
constexpr const char* namedKeys[] = {"Escape",      "Left Ctrl",   "Left Shift",
                                     "Left Alt",    "Left System", "Right Ctrl",
                                     "Right Shift", "Right Alt",   "Right System",
                                     "Menu",        "[",           "]",
                                     ";",           ",",           ".",
                                     "'",           "/",           "\\",
                                     "`",           "=",           "-",
                                     "Space",       "Return",      "Backspace",
                                     "Tab",         "Page Up",     "Page Down",
                                     "End",         "Home",        "Insert",
                                     "Delete",      "Numpad +",    "Numpad -",
                                     "Numpad *",    "Numpad /",    "Left",
                                     "Right",       "Up",          "Down",
                                     "Numpad 0",    "Numpad 1",    "Numpad 2",
                                     "Numpad 3",    "Numpad 4",    "Numpad 5",
                                     "Numpad 6",    "Numpad 7",    "Numpad 8",
                                     "Numpad 9",    "F1",          "F2",
                                     "F3",          "F4",          "F5",
                                     "F6",          "F7",          "F8",
                                     "F9",          "F10",         "F11",
                                     "F12",         "F13",         "F14",
                                     "F15",         "Pause"};
// Guards the lookup in keyName against running past the table when SFML's key list changes length.
// It checks the count only: two names swapped would still compile and show the wrong key.
static_assert(sizeof namedKeys / sizeof namedKeys[0] == sf::Keyboard::KeyCount - sf::Keyboard::Escape,
              "one name per key from Escape to the last");

}  // namespace

std::string keyName(int code) {
    // SFML's A is code 0, so the code itself is the offset: 3 gives "D".
    if (code >= sf::Keyboard::A && code <= sf::Keyboard::Z)
        return std::string(1, static_cast<char>('A' + code));
    if (code >= sf::Keyboard::Num0 && code <= sf::Keyboard::Num9)
        return std::string(1, static_cast<char>('0' + code - sf::Keyboard::Num0));
    // The table starts at Escape, code 36, so Space, code 57, reads entry 21.
    if (code >= sf::Keyboard::Escape && code < sf::Keyboard::KeyCount)
        return namedKeys[code - sf::Keyboard::Escape];
    // SFML's Unknown, -1, ends here as "key -1".
    return "key " + std::to_string(code);
}
