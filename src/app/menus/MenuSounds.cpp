/*
 * Turns the cursor's place into hover ticks: update finds the button under it, compares that with
 * the one remembered from the update before, then remembers the new one.
 */
#include "app/menus/MenuSounds.h"

#include "app/Game.h"
#include "app/GameState.h"
#include "render/GHandler.h"
#include "ui/GButton.h"

namespace {

// The menus keep their buttons, drawn at scale 1, in this layer list.
constexpr unsigned MenuLayer = 3;

const GElement* buttonUnderCursor(const GameState& screen) {
    const sf::Vector2i mouse = gHandler.getMousePosition();
    const float x = static_cast<float>(mouse.x), y = static_cast<float>(mouse.y);
    for (const GElement* e : screen.layerLists[MenuLayer]) {
        if (!e->visible || !dynamic_cast<const GButton*>(e)) continue;
        // Strict on every side: for a button at x 10 and 100 wide, 10 and 110 are both outside.
        if (e->position.x < x && x < e->position.x + e->width && e->position.y < y &&
            y < e->position.y + e->height)
            return e;
    }
    return nullptr;
}

}  // namespace

void MenuSounds::update(const GameState& screen) {
    SoundOut* out = gameSound();
    if (!out) return;
    out->music(Tune::Menu);
    const GElement* now = buttonUnderCursor(screen);
    if (started && now && now != hovered) out->cue(Cue::Hover);
    // Null is remembered too, so leaving a button and coming back to it ticks again.
    hovered = now;
    started = true;
}

void MenuSounds::pressed() {
    if (SoundOut* out = gameSound()) out->cue(Cue::Press);
}
