/*
 * Turns each window event into a change of the game's input state, a call on the renderer, or a
 * call on the current screen. A key press first updates the held modifiers, then either asks for
 * the full-screen switch or is recorded in the keyboard state and passed to the renderer's hooks.
 * Pad events skip the hooks and go straight to the current screen, and only when there is one.
 * Stick and d-pad moves are compared with the direction remembered for their axis, so only a
 * change gets through.
 */
#include "app/GameEvents.h"

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>
#include <SFML/Window/Window.hpp>
#include <algorithm>

#include "app/Game.h"
#include "app/GameState.h"
#include "app/ScreenLayout.h"
#include "render/GHandler.h"

namespace {

// Index into lastDirection, or -1 for an axis that neither runs nor moves a highlight.
int directionSlot(sf::Joystick::Axis axis) {
    // Even slots are horizontal and odd ones vertical; padMoved tells them apart by parity, so the
    // numbering must keep that pattern and stay within lastDirection.
    switch (axis) {
        case sf::Joystick::X:
            return 0;
        case sf::Joystick::Y:
            return 1;
        case sf::Joystick::PovX:
            return 2;
        case sf::Joystick::PovY:
            return 3;
        default:
            return -1;
    }
}

}  // namespace

void GameEvents::handle(const sf::Event& event) {
    switch (event.type) {
        case sf::Event::Closed:
            game.running = false;
            break;
        case sf::Event::Resized:
            // Held at the smallest size that still reads; its own Resized follows.
            if (gHandler.window && (event.size.width < MinWindowWidth || event.size.height < MinWindowHeight))
                gHandler.window->setSize({std::max(event.size.width, MinWindowWidth),
                                          std::max(event.size.height, MinWindowHeight)});
            // Takes the event's own size even when it is below the minimum; the enlarged size
            // arrives with the next Resized.
            gHandler.resize(static_cast<int>(event.size.width), static_cast<int>(event.size.height));
            break;
        case sf::Event::LostFocus:
        case sf::Event::GainedFocus:
            game.modifiers = KeyModifiers();  // a release while away is never heard
            game.keyboard.releaseAll();
            if (gHandler.window) gHandler.window->setMouseCursorVisible(true);
            break;
        case sf::Event::KeyPressed:
            // Comes before the full-screen test, so the modifiers stay current even for a press
            // that no screen hears.
            noteModifiers(event.key, true);
            // The window's own keys, on every screen: no screen hears them, so Alt+Return
            // never also plays on the title.
            if (event.key.code == sf::Keyboard::F11 ||
                (event.key.alt && event.key.code == sf::Keyboard::Enter)) {
                game.fullScreenAsked = !game.fullScreenAsked;
                break;
            }
            // Recorded before the hooks run: if one of them changes the screen, setState clears
            // this tap, and the new screen does not see it.
            game.keyboard.press(event.key.code);
            gHandler.handleKeyPressed(event.key.code, true, {event.key.control, event.key.shift});
            break;
        case sf::Event::KeyReleased:
            noteModifiers(event.key, false);
            game.keyboard.release(event.key.code);
            break;
        case sf::Event::MouseWheelMoved:
            gHandler.onMouseWheel(event.mouseWheel.x, event.mouseWheel.y, event.mouseWheel.delta);
            break;
        case sf::Event::MouseButtonPressed:
        case sf::Event::MouseButtonReleased:
            // Buttons other than the left one all count as the same second button.
            gHandler.handleMouseButton(event.mouseButton.x, event.mouseButton.y,
                                       event.mouseButton.button != sf::Mouse::Left,
                                       event.type == sf::Event::MouseButtonPressed);
            break;
        case sf::Event::MouseMoved:
            gHandler.updateMousePosition();
            break;
        case sf::Event::JoystickButtonPressed:
            if (game.state &&
                static_cast<int>(event.joystickButton.joystickId) == firstConnectedPad(game.pads.get()))
                game.state->onPadButton(static_cast<int>(event.joystickButton.button));
            break;
        case sf::Event::JoystickMoved:
            if (static_cast<int>(event.joystickMove.joystickId) == firstConnectedPad(game.pads.get()))
                padMoved(event.joystickMove);
            break;
        // Either event can change which pad is the first connected one, so the remembered
        // directions may belong to another pad.
        case sf::Event::JoystickConnected:
        case sf::Event::JoystickDisconnected:
            // A new playing pad starts from rest.
            for (int& direction : lastDirection) direction = 0;
            if (game.state) game.state->onPadConnection(event.type == sf::Event::JoystickConnected);
            break;
        default:
            break;
    }
}

void GameEvents::noteModifiers(const sf::Event::KeyEvent& key, bool pressed) {
    // A modifier's own event reports the state from before it, so its code decides; any
    // other key's event reports the modifiers as they are.
    KeyModifiers& held = game.modifiers;
    // For example, pressing left Shift sets held.shift from `pressed`, while held.control is taken
    // from the event.
    if (key.code == sf::Keyboard::LControl || key.code == sf::Keyboard::RControl)
        held.control = pressed;
    else
        held.control = key.control;
    if (key.code == sf::Keyboard::LShift || key.code == sf::Keyboard::RShift)
        held.shift = pressed;
    else
        held.shift = key.shift;
}

void GameEvents::padMoved(const sf::Event::JoystickMoveEvent& move) {
    const int slot = directionSlot(move.axis);
    if (slot < 0) return;
    const int direction = padDirection(move.position);
    if (direction == lastDirection[slot]) return;
    // Stored before the checks below, so a return to rest, though not reported, lets the next push
    // count. On the X axis, directions 0, 1, 1, 0, 1 make two calls, each (1, 0).
    lastDirection[slot] = direction;
    if (direction == 0 || !game.state) return;
    const bool horizontal = slot % 2 == 0;
    game.state->onPadDirection(horizontal ? direction : 0, horizontal ? 0 : direction);
}
