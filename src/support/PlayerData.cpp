/*
 * Brings the player's directory up to date with the regular files directly inside the installed
 * one, creating it if needed. Levels already present are kept whatever they contain; other files
 * are written only when missing or different. The first failure stops the run with its reason, and
 * files already copied stay, so a later call skips those still identical.
 */
#include "support/PlayerData.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "support/AtomicFile.h"
#include "support/platform/Files.h"

namespace fs = std::filesystem;

namespace {

bool readWhole(const fs::path& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool isLevel(const fs::path& name) {
    return name.extension() == ".lvl";
}

}  // namespace

bool refreshPlayerData(const std::string& installed, const std::string& player, std::string& error) {
    error.clear();
    const fs::path from = platform::toPath(installed), to = platform::toPath(player);
    std::error_code code;
    fs::create_directories(to, code);
    if (code) {
        error = player + ": " + code.message();
        return false;
    }
    // A failed step ends the loop through the error code instead of throwing, and the check after
    // the loop reports it.
    for (fs::directory_iterator it(from, code), end; !code && it != end; it.increment(code)) {
        if (!it->is_regular_file(code)) continue;
        const fs::path target = to / it->path().filename();
        const bool present = fs::exists(target, code);
        if (present && isLevel(target)) continue;
        std::string bytes, old;
        if (!readWhole(it->path(), bytes)) {
            error = platform::fromPath(it->path()) + ": cannot be read";
            return false;
        }
        // A present file that cannot be read is not an error here: it falls through to the
        // replacement.
        if (present && readWhole(target, old) && old == bytes) continue;
        std::string why;
        if (!replaceFileContents(platform::fromPath(target), bytes, why)) {
            error = platform::fromPath(target) + ": " + why;
            return false;
        }
    }
    if (code) {
        error = installed + ": " + code.message();
        return false;
    }
    return true;
}
