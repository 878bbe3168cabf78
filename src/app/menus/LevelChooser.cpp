/*
 * Fills the title's drop-down from a level listing and steps through it, keeping options and files
 * in the same order so that one index serves both.
 */
#include "app/menus/LevelChooser.h"

#include <algorithm>

#include "app/Game.h"

LevelChooser::LevelChooser(const LevelListing& listing, const std::string& current) : files(listing.files) {
    for (std::size_t i = 0; i < files.size(); ++i) addOption(levelChoiceLabel(listing, i, LabelChars));
    maxShownRows = VisibleRows;
    relX = 0.25f;
    relWidth = 0.5f;
    textScale = 2.f;
    textInset = {8.f, 4.f};
    // Dark rows under light text, as inside the menu buttons.
    colour = {themeColour[0] / 3.f, themeColour[1] / 3.f, themeColour[2] / 3.f, 1.f};
    textColour = {themeColour[0], themeColour[1], themeColour[2], 1.f};
    chosenRowColour = {themeColour[0] / 2.f, themeColour[1] / 2.f, themeColour[2] / 2.f, 1.f};
    scrollBarColour = {themeColour[0], themeColour[1], themeColour[2], 0.8f};
    const auto at = std::find(files.begin(), files.end(), current);
    choose(at == files.end() ? 0 : static_cast<std::size_t>(at - files.begin()));
}

void LevelChooser::step(int by) {
    const auto count = static_cast<int>(files.size());
    if (count == 0) return;
    // A negative remainder stays negative in C++, so count is added before the second remainder:
    // with 5 files, one step back from index 0 gives -1, then 4.
    choose(static_cast<std::size_t>(((selectedIndex + by) % count + count) % count));
}
