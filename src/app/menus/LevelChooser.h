#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/level/LevelListing.h"
#include "ui/GDropDown.h"

// The title's drop-down of the working directory's levels: one row per listed file,
// labelled with its place and name from the level list ("1 · First steps"), or else its
// file name, as the font can draw it, in the middle half of the window like the menu buttons.
// The unfolded list shows at most VisibleRows entries and scrolls.
class LevelChooser : public GDropDown {
public:
    static constexpr std::size_t VisibleRows = 7;  // the unfolded list ends above the window's bottom
    static constexpr std::size_t LabelChars = 36;  // what fits a row at text scale 2

    // Offers the listing's files and chooses `current` when it is one of them, else the
    // first (the default level).
    LevelChooser(const LevelListing& listing, const std::string& current);

    // The next (by 1) or previous (by -1) file, round the ends.
    void step(int by);
    // The chosen file's name, relative to the working directory.
    const std::string& chosenFile() const { return files[static_cast<std::size_t>(selectedIndex)]; }

    std::vector<std::string> files;  // parallel to options
};
