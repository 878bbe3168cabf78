#include "app/WindowIcon.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Err.hpp>
#include <SFML/Window/Window.hpp>
#include <ostream>

bool setWindowIcon(sf::Window& window, const std::string& path) {
    sf::Image image;
    // SFML reports a failed load on its error stream: silence it for this one load.
    std::streambuf* errorOutput = sf::err().rdbuf(nullptr);
    const bool loaded = image.loadFromFile(path);
    sf::err().rdbuf(errorOutput);  // also clears the bad state a null buffer left
    const sf::Vector2u size = image.getSize();
    if (!loaded || size.x == 0 || size.y == 0) return false;
    window.setIcon(size.x, size.y, image.getPixelsPtr());
    return true;
}
