#include "ui/KeyBindings.h"

int keyUp, keyDown, keyLeft, keyRight, keyJump, keyPause, keySlow;
