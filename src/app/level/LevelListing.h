#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The levels of one folder as the title's chooser offers them.
struct LevelListing {
    // File names (no folder), "Level.lvl" first, then the others in natural order.
    std::vector<std::string> files;
    // One line per ".lvl" name left out, saying why: `Level "x.lvl" not listed: a directory`.
    std::vector<std::string> leftOut;
};

// Lists the ".lvl" files of `folder`. "Level.lvl" is always first, whatever its state: it
// is the default level, played (or left empty, then saved) as it always was. Any other name
// ending in ".lvl" is listed only when it is a regular file (not a symbolic link, so nothing
// outside the folder is reached through one; not a directory) that can be opened for
// reading and is long enough for a level. Hidden names (a leading '.') are passed over
// silently. A folder that cannot be read lists "Level.lvl" alone.
LevelListing listLevels(const std::string& folder);

// What the player reads of a level file's name: its name without folder, drawable by the
// font and at most maxChars characters (shownFileName).
std::string levelLabel(const std::string& path, std::size_t maxChars);
// The level's name as play shows it at the start: levelLabel without the ".lvl" or
// ".tmx" extension.
std::string levelTitle(const std::string& path, std::size_t maxChars);
