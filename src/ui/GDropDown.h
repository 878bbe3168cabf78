#pragma once

#include <string>
#include <vector>

#include "ui/GForm.h"

// A list box: one header row showing the chosen entry; a press unfolds one further row per
// entry below it, and the next press chooses the entry it lands on (if any) and folds the
// list again. Every row is `height` tall; the text starts at each row's left edge. Only
// position, width, height and colour of the form are used (no origin, rotation or children).
class GDropDown : public GForm {
public:
    GDropDown() = default;

    // The same string may be added more than once.
    void addOption(const std::string& s);
    std::string getSelected() const { return selected; }

    // Background of the header (and of the entries while open), then the strings in white.
    void draw(GHandler& handler) override;
    // The header row, or all rows while open.
    void drawShape(GHandler& handler) override;
    // Presses only: while open, a press on entry row i (y in layer units) chooses it; every
    // press then folds or unfolds the list.
    void onClickAt(GHandler& handler, bool right, bool pressed, int x, int y) override;

    bool open = false;
    std::string selected;
    std::vector<std::string> options;

private:
    // Height of everything shown: one row, or one per entry plus the header while open.
    float shownHeight() const;
    void emitBackground(GHandler& handler) const;
};
