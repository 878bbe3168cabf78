/*
 * Replaces joystick hardware in tests: a test fills in the pad states, code reads them through the
 * PadSource interface, and free functions build the matching SFML events. States and events are
 * independent, so building an event changes no pad, and a test that needs both must set both.
 */
#pragma once

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Joystick.hpp>
#include <string>

#include "ui/PadSource.h"

// Pads filled by hand: what the game would read from SFML, without a device.
class FakePads : public PadSource {
public:
    struct Pad {
        bool connected = false;
        std::string name;
        float axes[sf::Joystick::AxisCount] = {};
        bool buttons[ButtonCount] = {};
    };

    // The range test comes first so that pads is not indexed past its end. The other readers go
    // through here, so an unconnected pad reads as no name, centred axes and released buttons,
    // whatever its fields hold.
    bool connected(unsigned pad) const override { return pad < Count && pads[pad].connected; }
    std::string name(unsigned pad) const override { return connected(pad) ? pads[pad].name : std::string(); }
    float axis(unsigned pad, int axis) const override {
        return connected(pad) && axis >= 0 && axis < static_cast<int>(sf::Joystick::AxisCount)
                   ? pads[pad].axes[axis]
                   : 0.f;
    }
    bool button(unsigned pad, unsigned button) const override {
        return connected(pad) && button < ButtonCount && pads[pad].buttons[button];
    }

    Pad pads[Count];
};

// The events SFML reports for a pad, as the main loop polls them.
inline sf::Event padButtonEvent(unsigned pad, unsigned button, bool pressed = true) {
    // The event's data is a union, so only the member that belongs to its type is filled.
    sf::Event e;
    e.type = pressed ? sf::Event::JoystickButtonPressed : sf::Event::JoystickButtonReleased;
    e.joystickButton.joystickId = pad;
    e.joystickButton.button = button;
    return e;
}

inline sf::Event padMoveEvent(unsigned pad, sf::Joystick::Axis axis, float position) {
    sf::Event e;
    e.type = sf::Event::JoystickMoved;
    e.joystickMove.joystickId = pad;
    e.joystickMove.axis = axis;
    e.joystickMove.position = position;
    return e;
}

inline sf::Event padConnectionEvent(unsigned pad, bool connected) {
    sf::Event e;
    e.type = connected ? sf::Event::JoystickConnected : sf::Event::JoystickDisconnected;
    e.joystickConnect.joystickId = pad;
    return e;
}

inline sf::Event keyEvent(sf::Keyboard::Key code) {
    sf::Event e;
    e.type = sf::Event::KeyPressed;
    // Clears the modifier flags, which would otherwise be left unset.
    e.key = {};
    e.key.code = code;
    return e;
}
