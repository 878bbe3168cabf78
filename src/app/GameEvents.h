#pragma once

#include <SFML/Window/Event.hpp>

class Game;

// The window's events as the game acts on them; the main loop hands it every event it
// polls, and tests hand it events they make. Keys and the mouse go to the renderer's hooks;
// the playing pad's (the first connected one) buttons, pushed directions and plugging in or
// out go to the current screen. A stick or d-pad direction counts once as it crosses the
// dead zone, so a held stick moves a menu's highlight one step. Presses and releases keep
// Game::modifiers. F11 and Alt+Return reach no screen: they ask for the full-screen switch
// (Game::fullScreenAsked; two within one pass cancel out).
class GameEvents {
public:
    explicit GameEvents(Game& owner) : game(owner) {}

    void handle(const sf::Event& event);

private:
    // Keeps the game's modifiers as the key events tell them.
    void noteModifiers(const sf::Event::KeyEvent& key, bool pressed);
    void padMoved(const sf::Event::JoystickMoveEvent& move);

    Game& game;
    // Per axis (stick X, Y, d-pad X, Y) of the playing pad: the direction last seen.
    int lastDirection[4] = {0, 0, 0, 0};
};
