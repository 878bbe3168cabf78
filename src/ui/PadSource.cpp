/*
 * Forwards pad queries to SFML's joystick state and reduces them to what menus need: which pad to
 * use and which way an axis points.
 */
#include "ui/PadSource.h"

#include <SFML/Window/Joystick.hpp>

bool SfmlPadSource::connected(unsigned pad) const {
    return sf::Joystick::isConnected(pad);
}

std::string SfmlPadSource::name(unsigned pad) const {
    return sf::Joystick::getIdentification(pad).name.toAnsiString();
}

float SfmlPadSource::axis(unsigned pad, int axis) const {
    // Rejects numbers that name no SFML axis before the cast; they read as a resting axis.
    if (axis < 0 || axis >= static_cast<int>(sf::Joystick::AxisCount)) return 0.f;
    return sf::Joystick::getAxisPosition(pad, static_cast<sf::Joystick::Axis>(axis));
}

bool SfmlPadSource::button(unsigned pad, unsigned button) const {
    return sf::Joystick::isButtonPressed(pad, button);
}

int firstConnectedPad(const PadSource* pads) {
    if (!pads) return -1;
    // Counting upwards makes the first hit the lowest number.
    for (unsigned pad = 0; pad < PadSource::Count; ++pad)
        if (pads->connected(pad)) return static_cast<int>(pad);
    return -1;
}

int padDirection(float position) {
    // Strict comparisons keep the edge at rest: 25 gives 0, 25.5 gives 1.
    if (position > PadDeadZone) return 1;
    if (position < -PadDeadZone) return -1;
    return 0;
}
