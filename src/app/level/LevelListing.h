#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The file beside the levels that orders and names them ("Levels.txt").
inline constexpr const char* LevelListFile = "Levels.txt";
// The font's middle dot, a glyph of our own past '~', between a level's number and name.
constexpr char NameDot = '\xb7';

// One line of the list file: a level of the folder, the music played on it and its name.
struct ListedLevel {
    std::string file;   // a ".lvl" name of the folder, without a folder part
    std::string music;  // a music file of the folder, as the sound names them
    std::string name;   // as the player reads it: "First steps"
};

// The list file's text, one level a line: the file, the music, then the name (the rest of
// the line, spaces and tabs between words). Lines starting with ';' and blank lines are
// skipped; a line may end in CRLF. A line without a name, a file that is not a plain
// ".lvl" name of the folder, or a file listed before is left out with one line in
// `problems`: "Levels.txt:4: no name after the music".
std::vector<ListedLevel> parseLevelList(const std::string& text, std::vector<std::string>& problems);

// The levels of one folder as the title's chooser offers them.
struct LevelListing {
    // File names (no folder): the levels the list file names, in its order, then those it
    // does not in natural order; "Level.lvl" is always there, first unless the list places it.
    std::vector<std::string> files;
    // Parallel to files: the list's name and music of each, empty for a level it does not name.
    std::vector<std::string> names;
    std::vector<std::string> music;
    // One line per ".lvl" name left out, saying why: `Level "x.lvl" not listed: a directory`,
    // and one per problem of the list file (a file it names that is missing, a bad line).
    std::vector<std::string> leftOut;
};

// Lists the ".lvl" files of `folder`, ordered and named by its list file when it has one
// (a missing list orders by name alone; one that cannot be read is said in leftOut).
// "Level.lvl" is always offered, whatever its state: it is the default level, played (or
// left empty, then saved) as it always was. Any other name ending in ".lvl" is listed only
// when it is a regular file (not a symbolic link, so nothing outside the folder is reached
// through one; not a directory) that can be opened for reading and is long enough for a
// level. Hidden names (a leading '.') are passed over silently. A folder that cannot be
// read lists "Level.lvl" alone.
LevelListing listLevels(const std::string& folder);

// What the chooser shows for entry `index`: a named level as its place and name, "2 · The
// long climb" (the name drawable by the font), any other as levelLabel shows its file; at
// most maxChars characters.
std::string levelChoiceLabel(const LevelListing& listing, std::size_t index, std::size_t maxChars);
// The name play shows at the start of the level at `path`: its chooser label when `path`
// names a level of the listing's folder by its name alone ("Level2.lvl" or
// "./Level2.lvl"), and it is named there; otherwise levelTitle.
std::string levelStartTitle(const LevelListing& listing, const std::string& path, std::size_t maxChars);
// The music the listing names for the level at `path` (as levelStartTitle finds it), or
// empty.
std::string levelMusic(const LevelListing& listing, const std::string& path);

// The listing's own name of the level at `path` (as levelStartTitle finds it), or empty
// when the listing does not hold it.
std::string listedFile(const LevelListing& listing, const std::string& path);

// What follows a level won when play goes on: the next file of the listing's order, or
// nothing more (the last one won), or no place in the order at all (a level the listing
// does not hold, such as one named by a path from elsewhere).
struct LevelAfter {
    enum class Kind { Next, Last, Unlisted };
    Kind kind = Kind::Unlisted;
    std::string file;  // Next: the level to play, a name of the listing's folder
};
LevelAfter levelAfter(const LevelListing& listing, const std::string& path);

// What the player reads of a level file's name: its name without folder, drawable by the
// font and at most maxChars characters (shownFileName).
std::string levelLabel(const std::string& path, std::size_t maxChars);
// The level's name as play shows it at the start: levelLabel without the ".lvl" or
// ".tmx" extension.
std::string levelTitle(const std::string& path, std::size_t maxChars);
