#pragma once

#include <string>

namespace platform {

// Where a player's own copy of the game's data lives, UTF-8: on Linux
// $XDG_DATA_HOME/quelvarde (by the XDG rules, ~/.local/share/quelvarde when that is unset
// or relative), on Windows %LOCALAPPDATA%\Quelvarde. Empty when the system names no such
// place (no HOME).
std::string playerFolder();

}  // namespace platform
