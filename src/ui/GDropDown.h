#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "ui/GForm.h"
#include "ui/GText.h"

// A list box: one header row showing the chosen entry; a press unfolds one further row per
// entry below it, and the next press chooses the entry it lands on (if any) and folds the
// list again. Every row is `height` tall; the text starts at each row's left edge. Only
// position, width, height and colour of the form are used (no origin, rotation or children).
//
// A long list can show a window of maxShownRows entries while unfolded, from firstShown on,
// with a scroll bar down its right edge; the defaults show every entry, the first at the top.
class GDropDown : public GForm {
public:
    static constexpr int NoChoice = -1;

    GDropDown() = default;

    // The same string may be added more than once.
    void addOption(const std::string& s);
    std::string getSelected() const { return selected; }

    // Makes entry `index` the choice (out of range: nothing happens) and scrolls it into the
    // unfolded window.
    void choose(std::size_t index);
    // Moves the unfolded window by `rows` entries (down for positive), kept within the list.
    void scrollBy(int rows);
    // Entry rows shown while unfolded.
    std::size_t shownRows() const;

    // Background of the header (and of the entries while open), then the strings in
    // textColour.
    void draw(GHandler& handler) override;
    // The header row, or all rows while open.
    void drawShape(GHandler& handler) override;
    // Presses only: while open, a press on entry row i (y in layer units) chooses it; every
    // press then folds or unfolds the list.
    void onClickAt(GHandler& handler, bool right, bool pressed, int x, int y) override;

    bool open = false;
    std::string selected;
    std::vector<std::string> options;
    // Index in options of the entry last chosen, NoChoice before any; a repeated string
    // thus still names the one entry chosen.
    int selectedIndex = NoChoice;

    std::size_t maxShownRows = 0;  // 0: every entry
    std::size_t firstShown = 0;    // first entry of the unfolded window
    float textScale = 1.f;
    glm::vec2 textInset{0.f, 0.f};  // from each row's top-left corner, layer units
    glm::vec4 textColour{1.f, 1.f, 1.f, 1.f};
    // Behind the chosen entry's row while unfolded; transparent: no mark.
    glm::vec4 chosenRowColour{0.f, 0.f, 0.f, 0.f};
    glm::vec4 scrollBarColour{1.f, 1.f, 1.f, 0.6f};

private:
    // The text drawn in one row, set again only when the row's string changes, so that a
    // steady frame allocates nothing.
    struct RowText {
        std::string shown;
        std::unique_ptr<GText> text = std::make_unique<GText>(0);
    };
    // Draws `s` at row `row` (0: the header) through `slot`.
    void drawRowText(GHandler& handler, RowText& slot, const std::string& s, std::size_t row);

    // Height of everything shown: one row, or one per shown entry plus the header while open.
    float shownHeight() const;
    void emitRect(GHandler& handler, float x0, float y0, float x1, float y1) const;
    // The chosen row's mark and the scroll bar, over the background of the unfolded list.
    void drawMarks(GHandler& handler) const;

    RowText headerText;
    std::vector<RowText> entryTexts;  // one per row of the unfolded window
};
