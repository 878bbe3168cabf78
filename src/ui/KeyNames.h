#pragma once

#include <string>

// The name of a key as the screens show it (SFML key code): "A", "7", "Space", "Left",
// "F1", "Numpad 4". A code outside the keyboard's range, or one SFML has no key for, is
// "key " and its number, so every binding can still be told apart.
std::string keyName(int code);
