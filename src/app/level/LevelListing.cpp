/*
 * Builds the ordered list of levels a folder offers and answers questions about it. listLevels
 * scans the folder, reads the list file and merges the two into parallel arrays of files, names
 * and music, so one index reaches the same level in each; entries it refuses are explained in
 * leftOut. The lookups by path get that index from indexOf, where files.size() means the level is
 * not listed. Labels and titles fall back to the file name when the list gives no name.
 */
#include "app/level/LevelListing.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "app/level/LevelFile.h"
#include "support/FileNames.h"
#include "support/platform/Files.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view Extension = ".lvl";

// The name must be longer than the extension, so ".lvl" alone fails; the comparison is
// case-sensitive.
bool endsWithExtension(const std::string& name) {
    return name.size() > Extension.size() &&
           name.compare(name.size() - Extension.size(), Extension.size(), Extension) == 0;
}

// Why an entry cannot be offered, or empty when it can.
std::string whyNotListed(const fs::directory_entry& entry) {
    std::error_code error;
    // Looks at the entry itself; status() would follow a link and report its target's type.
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

// A list file bigger than this is not read: a few hundred levels fit in a few kilobytes.
constexpr std::uintmax_t ListFileMaxBytes = 1 << 20;

// The list file of `folder`, parsed; nothing when there is none. What cannot be read is
// said in `problems`.
std::vector<ListedLevel> readLevelList(const std::string& folder, std::vector<std::string>& problems) {
    const fs::path path = platform::toPath(folder) / LevelListFile;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // A folder without a list is normal, and status may set error for it too, so this comes before
    // the test of error.
    if (status.type() == fs::file_type::not_found) return {};
    const std::string said = std::string(LevelListFile) + " not read: ";
    if (error) return problems.push_back(said + error.message()), std::vector<ListedLevel>{};
    if (!fs::is_regular_file(status))
        return problems.push_back(said + "not a regular file"), std::vector<ListedLevel>{};
    const std::uintmax_t size = fs::file_size(path, error);
    if (error || size > ListFileMaxBytes)
        return problems.push_back(said + "larger than 1 MiB"), std::vector<ListedLevel>{};
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // An empty file sets the fail bit on text, not on in, so it still parses as an empty list.
    if (!in) return problems.push_back(said + "cannot be opened for reading"), std::vector<ListedLevel>{};
    return parseLevelList(text.str(), problems);
}

bool plainName(const std::string& path) {
    return path.find('/') == std::string::npos && path.find('\\') == std::string::npos;
}

// The listing's index of the level at `path` named by its name alone, or files.size().
std::size_t indexOf(const LevelListing& listing, const std::string& path) {
    std::string name = path;
    // "./B.lvl" is looked up as "B.lvl", while "other/B.lvl" keeps its slash and is not found, so
    // a namesake in another folder is not mistaken for a listed level.
    if (name.compare(0, 2, "./") == 0) name.erase(0, 2);
    if (!plainName(name)) return listing.files.size();
    return static_cast<std::size_t>(std::find(listing.files.begin(), listing.files.end(), name) -
                                    listing.files.begin());
}

}  // namespace

// Each line holds a file, a music word and a name: "B.lvl tune The Deep Cave" gives the name "The
// Deep Cave". A bad line is reported with its number and skipped, and the lines after it are still
// read.
std::vector<ListedLevel> parseLevelList(const std::string& text, std::vector<std::string>& problems) {
    std::vector<ListedLevel> levels;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Counted before blank and comment lines are skipped, so reported numbers match the file.
        ++number;
        // getline leaves the '\r' of a CRLF ending, which would otherwise stay at the end of the
        // name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto problem = [&](const std::string& what) {
            problems.push_back(std::string(LevelListFile) + ":" + std::to_string(number) + ": " + what);
        };
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == ';') continue;
        std::istringstream words(line);
        ListedLevel level;
        words >> level.file >> level.music;
        // The name is the rest of the line, since it may contain spaces.
        std::getline(words >> std::ws, level.name);
        while (!level.name.empty() && (level.name.back() == ' ' || level.name.back() == '\t'))
            level.name.pop_back();
        if (level.music.empty() || level.name.empty()) {
            problem(level.music.empty() ? "no music after the level" : "no name after the music");
            continue;
        }
        // A music word was read, so the file word before it is not empty and front() is valid.
        if (!plainName(level.file) || !endsWithExtension(level.file) || level.file.front() == '.') {
            problem("\"" + level.file + "\" is not a level file of this folder");
            continue;
        }
        // The first line naming a file wins; later ones are reported.
        const bool repeated = std::any_of(levels.begin(), levels.end(),
                                          [&](const ListedLevel& l) { return l.file == level.file; });
        if (repeated) {
            problem("\"" + level.file + "\" listed before");
            continue;
        }
        levels.push_back(std::move(level));
    }
    return levels;
}

// Order of the result: the default level first unless the list places it, then the list's levels
// in list order, then the remaining ones in natural order.
LevelListing listLevels(const std::string& folder) {
    LevelListing listing;
    std::vector<std::string> offered;  // besides "Level.lvl"
    std::vector<std::string> seen;     // every level name of the folder, offered or not
    std::error_code error;
    // The error_code forms do not throw; a folder that cannot be read ends the loop, and the
    // listing still gets the default level.
    for (fs::directory_iterator it(platform::toPath(folder), error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = platform::fromPath(it->path().filename());
        // The default level is added below whether or not the folder holds it, so it is not
        // checked here.
        if (name == LevelFile::Path || name.front() == '.' || !endsWithExtension(name)) continue;
        // Noted before the check, so a level refused here is not also reported as not found when
        // the list names it.
        seen.push_back(name);
        const std::string why = whyNotListed(*it);
        if (why.empty())
            offered.push_back(name);
        else
            listing.leftOut.push_back("Level \"" + name + "\" not listed: " + why);
    }
    // Directory iteration has no specified order.
    std::sort(offered.begin(), offered.end(),
              [](const std::string& a, const std::string& b) { return naturalLess(a, b); });

    const std::vector<ListedLevel> listed = readLevelList(folder, listing.leftOut);
    const bool defaultListed = std::any_of(listed.begin(), listed.end(),
                                           [](const ListedLevel& l) { return l.file == LevelFile::Path; });
    const auto add = [&](const std::string& file, const std::string& name, const std::string& music) {
        listing.files.push_back(file);
        listing.names.push_back(name);
        listing.music.push_back(music);
    };
    if (!defaultListed) add(LevelFile::Path, "", "");
    for (const ListedLevel& level : listed) {
        const auto at = std::find(offered.begin(), offered.end(), level.file);
        // Tested first, because the scan never puts the default level in offered.
        if (level.file == LevelFile::Path) {
            add(level.file, level.name, level.music);
        } else if (at != offered.end()) {
            add(level.file, level.name, level.music);
            // Taken out so the last loop adds only levels the list does not name; erasing keeps
            // the others sorted.
            offered.erase(at);
        } else if (std::find(seen.begin(), seen.end(), level.file) == seen.end()) {
            listing.leftOut.push_back("Level \"" + level.file + "\" in " + LevelListFile + " not found");
        }
    }
    for (const std::string& file : offered) add(file, "", "");
    return listing;
}

// Numbers count from 1, so index 0 shows as 1. Without a listed name the label is made from the
// file name and carries no number from here.
std::string levelChoiceLabel(const LevelListing& listing, std::size_t index, std::size_t maxChars) {
    if (index >= listing.files.size()) return "";
    if (index >= listing.names.size() || listing.names[index].empty())
        return levelLabel(listing.files[index], maxChars);
    const std::string number = std::to_string(index + 1) + " " + NameDot + " ";
    // The sizes are unsigned: a number part longer than maxChars must give 0, not wrap to a huge
    // room.
    const std::size_t room = maxChars > number.size() ? maxChars - number.size() : 0;
    return number + shownFileName(listing.names[index], room);
}

std::string levelStartTitle(const LevelListing& listing, const std::string& path, std::size_t maxChars) {
    const std::size_t index = indexOf(listing, path);
    // An unlisted path has index files.size(), which is also names.size() in a listing from
    // listLevels, so the bound sends it to the plain title.
    if (index < listing.names.size() && !listing.names[index].empty())
        return levelChoiceLabel(listing, index, maxChars);
    return levelTitle(path, maxChars);
}

std::string levelMusic(const LevelListing& listing, const std::string& path) {
    const std::size_t index = indexOf(listing, path);
    return index < listing.music.size() ? listing.music[index] : "";
}

std::string listedFile(const LevelListing& listing, const std::string& path) {
    const std::size_t index = indexOf(listing, path);
    return index < listing.files.size() ? listing.files[index] : "";
}

// With three files, index 0 gives Next with files[1] and index 2 gives Last. An unlisted path
// returns the default LevelAfter, with no file set.
LevelAfter levelAfter(const LevelListing& listing, const std::string& path) {
    const std::size_t index = indexOf(listing, path);
    LevelAfter after;
    if (index >= listing.files.size()) return after;
    if (index + 1 == listing.files.size()) {
        after.kind = LevelAfter::Kind::Last;
        return after;
    }
    after.kind = LevelAfter::Kind::Next;
    after.file = listing.files[index + 1];
    return after;
}

std::string levelLabel(const std::string& path, std::size_t maxChars) {
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is kept.
    return shownFileName(path.substr(path.find_last_of('/') + 1), maxChars);
}

std::string levelTitle(const std::string& path, std::size_t maxChars) {
    std::string name = path.substr(path.find_last_of('/') + 1);
    // Both extensions are tried in this order, so "A.tmx.lvl" becomes "A" but "A.lvl.tmx" becomes
    // "A.lvl". A name that is only an extension stays as it is.
    for (const char* extension : {".lvl", ".tmx"}) {
        const std::size_t length = std::char_traits<char>::length(extension);
        if (name.size() > length && name.compare(name.size() - length, length, extension) == 0)
            name.resize(name.size() - length);
    }
    return shownFileName(name, maxChars);
}
