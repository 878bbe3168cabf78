/*
 * Holds the key codes of play and derives a membership test and a display line from them. Both
 * read the variables afresh on each call, so a rebinding shows at once.
 */
#include "ui/KeyBindings.h"

#include <initializer_list>
#include <utility>

#include "ui/KeyNames.h"

int keyUp, keyDown, keyLeft, keyRight, keyJump, keyPause, keySlow;

bool isPlayBinding(int code) {
    for (int bound : {keyUp, keyDown, keyLeft, keyRight, keyJump, keyPause, keySlow})
        if (bound == code) return true;
    return false;
}

std::string keyBindingsLine() {
    const std::pair<const char*, int> named[] = {{"Jump", keyJump}, {"Pause", keyPause}, {"Slow", keySlow},
                                                 {"Left", keyLeft}, {"Right", keyRight}, {"Up", keyUp},
                                                 {"Down", keyDown}};
    std::string line;
    // The separator precedes each entry but the first, so no comma trails.
    for (const auto& [name, key] : named)
        line += (line.empty() ? "" : ", ") + std::string(name) + ": " + keyName(key);
    return line;
}
