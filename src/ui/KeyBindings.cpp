#include "ui/KeyBindings.h"

#include <initializer_list>

int keyUp, keyDown, keyLeft, keyRight, keyJump, keyPause, keySlow;

bool isPlayBinding(int code) {
    for (int bound : {keyUp, keyDown, keyLeft, keyRight, keyJump, keyPause, keySlow})
        if (bound == code) return true;
    return false;
}
