/*
 * Draws and operates a list box made of equal rows, the header being row 0 and the entries
 * starting at row 1. The options, the choice, the open flag and the first visible entry are the
 * shared state. Drawing, scrolling and clicking take the number of visible rows from one method,
 * which keeps a click in step with what is on screen. A click changes only this state; the next
 * draw shows it.
 */
#include "ui/GDropDown.h"

#include <algorithm>
#include <cmath>

#include "render/GHandler.h"
#include "ui/GText.h"

namespace {

constexpr float ScrollBarWidth = 4.f;  // layer units, inset as far from the right edge

}  // namespace

void GDropDown::addOption(const std::string& s) {
    options.push_back(s);
}

std::size_t GDropDown::shownRows() const {
    return maxShownRows == 0 ? options.size() : std::min(options.size(), maxShownRows);
}

void GDropDown::choose(std::size_t index) {
    if (index >= options.size()) return;
    selected = options[index];
    selectedIndex = static_cast<int>(index);
    const std::size_t rows = shownRows();
    if (index < firstShown) firstShown = index;
    // Scrolls just far enough to make the entry the last visible row: with 5 rows from 0 on, index
    // 7 gives 3, so entries 3 to 7 show.
    if (rows > 0 && index >= firstShown + rows) firstShown = index + 1 - rows;
}

void GDropDown::scrollBy(int rows) {
    // shownRows() never exceeds the list's size, so this cannot wrap. 20 options in 5 rows give
    // 15, the last start that still fills the window.
    const std::size_t last = options.size() - shownRows();
    // Signed, so that scrolling up past the top goes negative and is clamped to 0 instead of
    // wrapping.
    const long long moved = static_cast<long long>(firstShown) + rows;
    firstShown = static_cast<std::size_t>(std::clamp<long long>(moved, 0, static_cast<long long>(last)));
}

float GDropDown::shownHeight() const {
    return open ? height * static_cast<float>(shownRows() + 1) : height;
}

void GDropDown::emitRect(GHandler& handler, float x0, float y0, float x1, float y1) const {
    // Untextured even as a child drawn after textured geometry.
    handler.setTexCoord(-1.f, -1.f, -1.f);
    handler.addRect(x0, y0, x1, y1);
}

void GDropDown::drawShape(GHandler& handler) {
    handler.translate(position.x, position.y, position.z);
    emitRect(handler, 0.f, 0.f, width, shownHeight());
    // Undone by hand, so that what is drawn next starts from the frame this element was given.
    handler.translate(-position.x, -position.y, -position.z);
}

void GDropDown::drawMarks(GHandler& handler) const {
    const std::size_t rows = shownRows();
    // NoChoice becomes a huge number here; the value counts only after selectedIndex has been
    // tested below.
    const auto chosen = static_cast<std::size_t>(selectedIndex);
    if (selectedIndex != NoChoice && chosenRowColour.a > 0.f && chosen >= firstShown &&
        chosen < firstShown + rows) {
        // The added 1 skips the header: entry 7 with firstShown 3 lies in row 5.
        const float top = height * static_cast<float>(chosen - firstShown + 1);
        handler.setDrawColor(chosenRowColour.r, chosenRowColour.g, chosenRowColour.b, chosenRowColour.a);
        emitRect(handler, 0.f, top, width, top + height);
    }
    if (rows == 0 || rows >= options.size()) return;
    // The bar spans the entry rows as the window spans the list.
    const float track = height * static_cast<float>(rows);
    const float total = static_cast<float>(options.size());
    const float top = height + track * static_cast<float>(firstShown) / total;
    // With 20 options in 5 rows of height 20, the track is 100 and the bar 25 long; firstShown 15
    // puts its top at 20 + 75 = 95, so it ends at 120, the list's lower edge. A very long list
    // still gets a bar of 2 units, cut off at the track's end.
    const float length = std::max(track * static_cast<float>(rows) / total, 2.f);
    const float right = width - ScrollBarWidth;
    handler.setDrawColor(scrollBarColour.r, scrollBarColour.g, scrollBarColour.b, scrollBarColour.a);
    emitRect(handler, right - ScrollBarWidth, top, right, std::min(top + length, height + track));
}

void GDropDown::drawRowText(GHandler& handler, RowText& slot, const std::string& s, std::size_t row) {
    GText& text = *slot.text;
    if (slot.shown != s) {
        slot.shown = s;
        text.setText(s);
    }
    // Style and position are set on each draw, as they can change while the string stays the same.
    text.textScale = textScale;
    text.colour = textColour;
    text.position = {textInset.x, height * static_cast<float>(row) + textInset.y, 0.f};
    text.draw(handler);
}

void GDropDown::draw(GHandler& handler) {
    handler.translate(position.x, position.y, position.z);
    handler.setDrawColor(colour.r, colour.g, colour.b, colour.a);
    emitRect(handler, 0.f, 0.f, width, shownHeight());
    if (open) drawMarks(handler);
    drawRowText(handler, headerText, selected, 0);
    if (open) {
        const std::size_t rows = shownRows();
        // The slots grow but never shrink, so their texts are still there when the window gets
        // larger again.
        if (entryTexts.size() < rows) entryTexts.resize(rows);
        // Code that sets the public fields directly must keep firstShown + shownRows() within the
        // list, as the index is not checked here.
        for (std::size_t i = 0; i < rows; ++i)
            drawRowText(handler, entryTexts[i], options[firstShown + i], i + 1);
    }
    handler.translate(-position.x, -position.y, -position.z);
}

void GDropDown::onClickAt(GHandler&, bool, bool pressed, int, int y) {
    if (!pressed) return;
    if (open && height > 0.f) {
        // Rows counted from the header (0), truncated toward zero; compared as a float first
        // so that no far-off click overflows the conversion.
        const float row = std::trunc((static_cast<float>(y) - position.y) / height);
        // With position.y 100 and height 20, a click at y 165 gives 65 / 20 = 3.25, so row 3,
        // which is entry firstShown + 2. Row 0 and rows past the last one choose nothing.
        if (row >= 1.f && row <= static_cast<float>(shownRows()))
            choose(firstShown + static_cast<std::size_t>(row) - 1);
    }
    open = !open;
}
