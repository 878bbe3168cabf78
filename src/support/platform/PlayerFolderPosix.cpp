/*
 * Builds the folder's name from environment variables alone; nothing is created or looked up on
 * disk.
 */
#include <cstdlib>

#include "support/platform/PlayerFolder.h"

namespace platform {

std::string playerFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // An empty value fails this test too and falls through to HOME.
    if (data && data[0] == '/') return std::string(data) + "/quelvarde";
    const char* home = std::getenv("HOME");
    if (!home || !*home) return {};
    return std::string(home) + "/.local/share/quelvarde";
}

}  // namespace platform
