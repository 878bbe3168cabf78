#pragma once

// The character a key types: the key is an SFML key code, `shift` whether Shift counts as
// held. 0 for every key that types nothing (including codes outside the keyboard's range).
// Shift+3 gives the byte 0xA3, the pound sign of Windows-1252 and Latin-1.
char keyToChar(int key, bool shift);

// Asks whether a key (SFML key code) is held at this moment. Widgets keep one of these so
// a test can stand in for the real keyboard.
using KeyHeldQuery = bool (*)(int key);

// The real-time keyboard state; false for codes outside the keyboard's range.
bool isKeyHeldNow(int key);
