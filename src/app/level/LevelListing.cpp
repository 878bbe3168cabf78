#include "app/level/LevelListing.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "app/level/LevelFile.h"
#include "support/FileNames.h"
#include "support/platform/Files.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view Extension = ".lvl";

bool endsWithExtension(const std::string& name) {
    return name.size() > Extension.size() &&
           name.compare(name.size() - Extension.size(), Extension.size(), Extension) == 0;
}

// Why an entry cannot be offered, or empty when it can.
std::string whyNotListed(const fs::directory_entry& entry) {
    std::error_code error;
    const fs::file_status status = entry.symlink_status(error);
    if (error) return error.message();
    if (fs::is_symlink(status)) return "a symbolic link";
    if (fs::is_directory(status)) return "a directory";
    if (!fs::is_regular_file(status)) return "not a regular file";
    if (!std::ifstream(entry.path(), std::ios::binary)) return "cannot be opened for reading";
    const std::uintmax_t size = entry.file_size(error);
    if (error) return error.message();
    if (size < LevelFile::FixedBytes) return "too short for a level (" + std::to_string(size) + " bytes)";
    return {};
}

}  // namespace

LevelListing listLevels(const std::string& folder) {
    LevelListing listing;
    std::error_code error;
    for (fs::directory_iterator it(platform::toPath(folder), error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = platform::fromPath(it->path().filename());
        if (name == LevelFile::Path || name.front() == '.' || !endsWithExtension(name)) continue;
        const std::string why = whyNotListed(*it);
        if (why.empty())
            listing.files.push_back(name);
        else
            listing.leftOut.push_back("Level \"" + name + "\" not listed: " + why);
    }
    std::sort(listing.files.begin(), listing.files.end(),
              [](const std::string& a, const std::string& b) { return naturalLess(a, b); });
    listing.files.insert(listing.files.begin(), LevelFile::Path);
    return listing;
}

std::string levelLabel(const std::string& path, std::size_t maxChars) {
    return shownFileName(path.substr(path.find_last_of('/') + 1), maxChars);
}

std::string levelTitle(const std::string& path, std::size_t maxChars) {
    std::string name = path.substr(path.find_last_of('/') + 1);
    for (const char* extension : {".lvl", ".tmx"}) {
        const std::size_t length = std::char_traits<char>::length(extension);
        if (name.size() > length && name.compare(name.size() - length, length, extension) == 0)
            name.resize(name.size() - length);
    }
    return shownFileName(name, maxChars);
}
