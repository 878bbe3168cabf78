#pragma once

#include <string>

// The game pads as the game reads them: which are plugged in, their names, axes and
// buttons. The game reads SFML's joysticks through SfmlPadSource; tests fill one by hand.
// Pads are numbered 0..Count-1; an axis is one of SFML's (X, Y, ..., PovX, PovY), reported
// from -100 to 100; a button is 0..ButtonCount-1. A pad that is not connected reads as
// resting: axes 0, buttons up.
class PadSource {
public:
    static constexpr unsigned Count = 8;
    static constexpr unsigned ButtonCount = 32;

    virtual ~PadSource() = default;
    virtual bool connected(unsigned pad) const = 0;
    virtual std::string name(unsigned pad) const = 0;
    virtual float axis(unsigned pad, int axis) const = 0;
    virtual bool button(unsigned pad, unsigned button) const = 0;
};

// SFML's joystick state, as of the last window event poll.
class SfmlPadSource : public PadSource {
public:
    bool connected(unsigned pad) const override;
    std::string name(unsigned pad) const override;
    float axis(unsigned pad, int axis) const override;
    bool button(unsigned pad, unsigned button) const override;
};

// The pad that plays and drives the menus: the connected one with the lowest number; -1
// when none is (or there is no source).
int firstConnectedPad(const PadSource* pads);

// Our own dead zone, a quarter of the axis range: SFML's joystick threshold only filters
// events, and a resting stick drifts well past it.
constexpr float PadDeadZone = 25.f;

// Where an axis position points: -1 or 1 beyond the dead zone, 0 within it (its edge included).
int padDirection(float position);
