/*
 * Maps SFML key codes to the characters they type and asks SFML for the live state of a key. The
 * mapping takes Shift as an argument and touches no keyboard.
 */
#include "ui/KeyChars.h"

#include <SFML/Window/Keyboard.hpp>

namespace {

struct DigitKey {
    char plain;
    char shifted;
};

// Num0 .. Num9 on a UK layout; the shifted 3 is the pound sign as one 8-bit byte.
constexpr DigitKey digitKeys[10] = {{'0', ')'}, {'1', '!'}, {'2', '"'}, {'3', '\xA3'}, {'4', '$'},
                                    {'5', '%'}, {'6', '^'}, {'7', '&'}, {'8', '*'},    {'9', '('}};

}  // namespace

char keyToChar(int key, bool shift) {
    // SFML numbers the letters consecutively, so the distance from A is the distance in the
    // alphabet: D is 3 past A and gives 'd' or 'D'.
    if (key >= sf::Keyboard::A && key <= sf::Keyboard::Z)
        return static_cast<char>((shift ? 'A' : 'a') + (key - sf::Keyboard::A));
    if (key >= sf::Keyboard::Num0 && key <= sf::Keyboard::Num9) {
        const DigitKey& d = digitKeys[key - sf::Keyboard::Num0];
        return shift ? d.shifted : d.plain;
    }
    switch (key) {
        case sf::Keyboard::Comma:
            return shift ? '\0' : ',';
        case sf::Keyboard::Period:
            return shift ? '\0' : '.';
        case sf::Keyboard::Space:
            return ' ';
        default:
            return '\0';
    }
}

bool isKeyHeldNow(int key) {
    // The cast below needs a real key; SFML's Unknown is -1 and stops here.
    if (key < 0 || key >= sf::Keyboard::KeyCount) return false;
    return sf::Keyboard::isKeyPressed(static_cast<sf::Keyboard::Key>(key));
}
