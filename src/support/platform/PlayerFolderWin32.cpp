/*
 * Asks the shell for the user's local data folder and appends the game's own; the result stays
 * empty when the call fails.
 */
#include <windows.h>
// after windows.h
#include <knownfolders.h>
#include <shlobj.h>

#include "support/platform/PlayerFolder.h"
#include "support/platform/WideNames.h"

namespace platform {

std::string playerFolder() {
    PWSTR local = nullptr;
    std::string folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &local)))
        folder = narrow(local) + "\\Quelvarde";
    // The string must be freed whether or not the call succeeded; null is accepted.
    CoTaskMemFree(local);
    return folder;
}

}  // namespace platform
