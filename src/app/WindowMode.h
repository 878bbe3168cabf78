#pragma once

#include <SFML/Window/ContextSettings.hpp>
#include <SFML/Window/VideoMode.hpp>

namespace sf {
class Window;
}

// The game's window in its two modes: a window with a title bar (800 x 640 at first, any size
// the player drags it to), and full screen at the desktop's resolution. SFML cannot change
// the style of an open window, so a switch makes the window anew, with a new context sharing
// the old one's textures, buffers and programs; what the game sets on a window (icon, key
// repeat off, vertical sync) is set again.
class WindowMode {
public:
    // `window` is borrowed and outlives this; `settings` are the context's, asked again at
    // every switch.
    WindowMode(sf::Window& window, const sf::ContextSettings& settings);

    // Makes the window for the first time: windowed, `size` pixels, at (10, 10).
    void open(sf::VideoMode size);
    // Full screen when windowed, and back to the window's last size and place.
    void toggle();
    bool fullScreen() const { return isFullScreen; }

private:
    // What the game sets on every window it makes.
    void setUp();

    sf::Window& window;
    sf::ContextSettings settings;
    bool isFullScreen = false;
    sf::VideoMode windowedSize;
    int windowedX = 10, windowedY = 10;
};
