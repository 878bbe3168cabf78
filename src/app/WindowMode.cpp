#include "app/WindowMode.h"

#include <SFML/Window/Window.hpp>

#include "app/WindowIcon.h"

namespace {

constexpr const char* Title = "Quelvarde";
// Title bar, close button and a frame the player may drag to any size.
constexpr sf::Uint32 WindowedStyle = sf::Style::Titlebar | sf::Style::Close | sf::Style::Resize;

}  // namespace

WindowMode::WindowMode(sf::Window& shown, const sf::ContextSettings& asked)
    : window(shown), settings(asked) {}

void WindowMode::open(sf::VideoMode size) {
    windowedSize = size;
    window.create(size, Title, WindowedStyle, settings);
    window.setPosition({windowedX, windowedY});
    setUp();
}

void WindowMode::toggle() {
    if (isFullScreen) {
        window.create(windowedSize, Title, WindowedStyle, settings);
        window.setPosition({windowedX, windowedY});
    } else {
        const sf::Vector2u size = window.getSize();
        windowedSize = sf::VideoMode(size.x, size.y, windowedSize.bitsPerPixel);
        windowedX = window.getPosition().x;
        windowedY = window.getPosition().y;
        window.create(sf::VideoMode::getDesktopMode(), Title, sf::Style::Fullscreen, settings);
    }
    isFullScreen = !isFullScreen;
    setUp();
}

void WindowMode::setUp() {
    setWindowIcon(window, "Icon64.png");
    // Every key press acts once: a held key must not place, toggle or choose again. The
    // text field goes without repeats too; its entries are short and typed key by key.
    window.setKeyRepeatEnabled(false);
    window.setActive(true);
    window.setVerticalSyncEnabled(true);
}
