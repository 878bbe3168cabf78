#pragma once

#include <string>

// The seven key bindings of play, SFML key codes. The Game constructor sets their defaults
// and the rebinding screen changes them; the player and the editor read them.
extern int keyUp, keyDown, keyLeft, keyRight, keyJump, keyPause, keySlow;

// Whether one of the seven bindings is `code`: such a key keeps its binding's meaning over
// the keys of the editor and the mute key.
bool isPlayBinding(int code);

// The bindings as the settings screen lists them, in the order the rebinding screen asks
// for them: "Jump: Space, Pause: P, Slow: O, Left: Left, ...".
std::string keyBindingsLine();
