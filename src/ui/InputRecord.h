#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "ui/InputHook.h"

// One input event as a screen hears it: what and where, kept in the order events came.
struct InputEvent {
    enum class Kind : std::uint8_t { Key, ButtonDown, ButtonUp, Wheel, PadButton };
    Kind kind = Kind::Key;
    // Key: the SFML key code; Wheel: notches (positive away from the user); PadButton: the
    // playing pad's button.
    int code = 0;
    // Key: the modifiers its event carried; ButtonDown/Up: as the key events last told.
    KeyModifiers mods;
    bool right = false;   // ButtonDown/Up: any button but the left
    glm::ivec2 at{0, 0};  // ButtonDown/Up, Wheel: the pointer, design pixels
};

// The events a screen heard between two of its updates, in order, so that the update acts on
// each once however short it was (a click shorter than an update is a press and a release) and
// at the point of its own event. A screen's hooks add to it; its update takes them.
class InputRecord {
public:
    void key(int code, KeyModifiers mods) { add({InputEvent::Kind::Key, code, mods, false, {0, 0}}); }
    void button(bool down, bool right, glm::ivec2 at, KeyModifiers mods) {
        add({down ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp, 0, mods, right, at});
    }
    void wheel(glm::ivec2 at, int notches) { add({InputEvent::Kind::Wheel, notches, {}, false, at}); }
    void pad(int button) { add({InputEvent::Kind::PadButton, button, {}, false, {0, 0}}); }

    const std::vector<InputEvent>& events() const { return heard; }
    // Moves the events into `into` (emptied first) and starts afresh; both keep their room,
    // so a steady update allocates nothing.
    void takeInto(std::vector<InputEvent>& into) {
        into.clear();
        into.swap(heard);
    }
    void clear() { heard.clear(); }

private:
    void add(const InputEvent& event) { heard.push_back(event); }

    std::vector<InputEvent> heard;
};
