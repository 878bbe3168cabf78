#include "app/sound/MuteSwitch.h"

#include "app/FixedKeys.h"
#include "app/Game.h"
#include "app/GameState.h"

MuteSwitch::MuteSwitch(Game& owner) : game(owner) {
    note.textScale = 2.f;
    note.position = {340.f, 8.f, 0.f};        // top middle: clear of the hearts and "Slow"
    note.colour = {0.95f, 0.45f, 0.1f, 1.f};  // orange: seen on the dark menus and the light level
    note.pickMode = 0;                        // never in the way of a click
    note.visible = false;
}

void MuteSwitch::onKey(int code) {
    if (fixedKeyAction(code, {}) != KeyAction::Mute) return;
    if (game.state && game.state->takesEveryKey()) return;
    SoundLevels levels = game.sound->levels();
    levels.muted = !levels.muted;
    game.sound->setLevels(levels);
    note.setText(levels.muted ? "Muted" : "Sound on");
    note.visible = true;
    framesLeft = NoteFrames;
}

void MuteSwitch::update() {
    if (framesLeft > 0 && --framesLeft == 0) note.visible = false;
}
