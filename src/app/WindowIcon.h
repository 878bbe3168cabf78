// The window's icon, read at start-up from the game's own image in the working directory.
#pragma once

#include <string>

namespace sf {
class Window;
}

// Sets the image at `path` as the window's icon; false when it cannot be read. A missing or
// broken image keeps the default icon and prints nothing: the icon is decoration, and the
// start-up output stays what it is without it.
bool setWindowIcon(sf::Window& window, const std::string& path);
