/*
 * Builds and lays out the text strip along the window's bottom edge. The setters for the file, the
 * shrunk form and the covered rows only store what they are told and set shownBrush to -2, a value
 * no brush has; the next showBrush then finds a difference and writes the status line again. place
 * works from the text heights of the last drawing, so it has to run again after a text has wrapped
 * differently. Messages are separate from this: showMessage starts a countdown that tick runs
 * down.
 */
#include "app/editor/EditorStatus.h"

#include <algorithm>
#include <cmath>

#include "app/FixedKeys.h"
#include "app/GameState.h"
#include "app/ScreenLayout.h"
#include "app/level/LevelListing.h"
#include "app/level/LevelStore.h"
#include "ui/KeyBindings.h"
#include "world/LevelGeometry.h"

namespace {

constexpr float Margin = 6.f;          // pixels between the strip's edge and the text
constexpr int FontSlot = 0;            // the font atlas
constexpr float FontLine = 9.f;        // the font's line height at scale 1
constexpr std::size_t FileChars = 40;  // longer names are shown by their start and end

// Lines a text took when it was last drawn (its height counts only wrapped lines); none
// when it is empty.
float linesOf(const GText& text) {
    if (text.words.empty()) return 0.f;
    // At scale 2 a line is 18 pixels, so a height of 36 gives 2 lines. A text that has words but a
    // height of 0 still counts as one line.
    return std::max(1.f, std::round(text.height / (FontLine * text.textScale)));
}

// Gathers the bindings into one array so that showBrush can compare them with the set it last
// wrote the line for. The order must be the same on each call, which is why it is fixed here
// alone.
void bindingsNow(int (&keys)[EditorStatus::BindingCount]) {
    const int now[EditorStatus::BindingCount] = {keyUp,   keyDown,  keyLeft, keyRight,
                                                 keyJump, keyPause, keySlow};
    std::copy(std::begin(now), std::end(now), keys);
}

}  // namespace

const char* brushName(int brush) {
    // The range check keeps TileNames from being read out of bounds; a number past the last kind
    // comes out as "?".
    if (brush >= 0 && brush < TileKindCount) return TileNames[brush];
    return brush < 0 ? "Erase" : "?";
}

std::string kindName(int brush) {
    return brush < 0 ? "empty" : brushName(brush);
}

EditorStatus::EditorStatus() : status(FontSlot), hint(FontSlot), message(FontSlot) {
    strip.setColour(0.1f, 0.1f, 0.12f, 1.f);
    status.setColour(1.f, 1.f, 1.f, 1.f);
    hint.setColour(0.75f, 0.78f, 0.85f, 1.f);
    message.setColour(1.f, 0.92f, 0.55f, 1.f);
    for (GText* text : {&status, &hint, &message}) text->textScale = TextScale;
    strip.pickMode = status.pickMode = hint.pickMode = message.pickMode = 0;
    setVisible(false);
    // Gives the texts a wrap width before anything is drawn. With all three still empty, the
    // status and hint lines count as one each and the message as none, so the strip starts 2 * 6 +
    // 2 * 18 = 48 pixels high.
    place(static_cast<float>(DesignWidth), static_cast<float>(DesignHeight));
}

void EditorStatus::addTo(GameState& state, unsigned layer) {
    state.addBorrowedElement(&strip, layer, true);
    state.addBorrowedElement(&status, layer, true);
    state.addBorrowedElement(&hint, layer, true);
    state.addBorrowedElement(&message, layer, true);
}

void EditorStatus::removeFrom(GameState& state) {
    state.removeElement(&strip);
    state.removeElement(&status);
    state.removeElement(&hint);
    state.removeElement(&message);
}

// Works upwards from the window's bottom. In a window 720 high with a status line wrapped to 2
// lines, a hint of 1 and a message of 1, the height is 12 + 4 * 18 = 84 and the top 636; the texts
// then start at 642, 678 and 696.
void EditorStatus::place(float windowWidth, float windowHeight) {
    const float wrap = windowWidth - 2.f * Margin;
    const float statusLines = std::max(1.f, linesOf(status));
    // Shrunk, the hint takes no room and the message moves up to just below the status line.
    // Otherwise one line is kept for it even while it is empty.
    const float hintLines = shrunkNow ? 0.f : std::max(1.f, linesOf(hint));
    const float height = 2.f * Margin + (statusLines + hintLines + linesOf(message)) * LineGap;
    const float top = windowHeight - height;
    strip.position = {0.f, top, 0.f};
    strip.width = windowWidth;
    strip.height = height;
    status.position = {Margin, top + Margin, 0.f};
    hint.position = {Margin, top + Margin + statusLines * LineGap, 0.f};
    message.position = {Margin, top + Margin + (statusLines + hintLines) * LineGap, 0.f};
    for (GText* text : {&status, &hint, &message}) text->wrapWidth = wrap;
}

void EditorStatus::setVisible(bool visible) {
    strip.visible = status.visible = message.visible = visible;
    hint.visible = visible && !shrunkNow;
}

void EditorStatus::setShrunk(bool shrunk) {
    if (shrunk == shrunkNow) return;
    shrunkNow = shrunk;
    // This can only hide the hint. After the strip leaves its shrunk form, the hint shows again
    // with the next setVisible(true).
    hint.visible = hint.visible && !shrunk;
    shownBrush = -2;  // the status line is made again
}

void EditorStatus::showRowsUnder(int first, int last) {
    // Every empty range is stored as 0, -1, so going from (5, 3) to (9, 2) counts as no change and
    // the status line is kept.
    if (first > last) first = 0, last = -1;  // one way to say none
    if (first == rowsUnder[0] && last == rowsUnder[1]) return;
    rowsUnder[0] = first;
    rowsUnder[1] = last;
    shownBrush = -2;
}

void EditorStatus::showFile(const std::string& path, bool unsaved) {
    // The label is empty only before the first call. Testing it lets that call through even for an
    // empty path without changes, which would otherwise equal the initial values.
    if (path == filePath && unsaved == fileUnsaved && !fileLabel.empty()) return;
    filePath = path;
    fileUnsaved = unsaved;
    fileLabel = (isNamedLevel(path) ? levelLabel(path, FileChars) : "New level") + (unsaved ? "*" : "");
    shownBrush = -2;  // the status line is made again
}

void EditorStatus::showBrush(int brush, const char* tool, const char* toolHint) {
    int bindings[BindingCount];
    bindingsNow(bindings);
    // The tool is compared by address and toolHint not at all, so a different hint for the same
    // tool and brush appears only once something else causes a rebuild.
    if (brush == shownBrush && tool == shownTool &&
        std::equal(std::begin(bindings), std::end(bindings), shownBindings))
        return;
    shownBrush = brush;
    shownTool = tool;
    std::copy(std::begin(bindings), std::end(bindings), shownBindings);

    // The tile brushes are named together: with Ctrl once a binding holds any of them.
    std::string tiles = "1-5";
    for (KeyAction kind :
         {KeyAction::Floor, KeyAction::Wall, KeyAction::Spike, KeyAction::Win, KeyAction::Checkpoint})
        if (keyFor(kind).size() > 1) tiles = "Ctrl+1-5";
    const std::string file = fileLabel.empty() ? "" : fileLabel + " | ";
    std::string under;
    if (rowsUnder[0] <= rowsUnder[1])
        under = rowsUnder[0] == rowsUnder[1]
                    ? " | Row " + std::to_string(rowsUnder[0]) + " is under this strip"
                    : " | Rows " + std::to_string(rowsUnder[0]) + "-" + std::to_string(rowsUnder[1]) +
                          " are under this strip";
    // The hint keeps its old words here because it is hidden; setShrunk forces a rebuild on the
    // way back, which writes it afresh.
    if (shrunkNow) {
        status.setText(file + "Brush: " + brushName(brush) + ", " + tool + " | " +
                       keyFor(KeyAction::KeyList) + " keys" + under);
        return;
    }
    status.setText(file + "Brush: " + brushName(brush) + ", " + tool + " | " + tiles + " tiles, " +
                   keyFor(KeyAction::Erase) + " erase | " + keyFor(KeyAction::Pencil) + " pencil, " +
                   keyFor(KeyAction::FillTool) + " fill, " + keyFor(KeyAction::RectangleTool) +
                   " rectangle, " + keyFor(KeyAction::SelectTool) + " select | " + keyFor(KeyAction::Hatman) +
                   " Hatman, " + keyFor(KeyAction::Remove) + " remove | " + keyFor(KeyAction::Grid) +
                   " grid, " + keyFor(KeyAction::Backdrop) + " backdrop, " + keyFor(KeyAction::Check) +
                   " check | " + keyFor(KeyAction::Save) + " save, " + keyFor(KeyAction::Load) + " load, " +
                   keyFor(KeyAction::Open) + " open, Ctrl+Shift+S save as, Ctrl+N new | " +
                   keyFor(KeyAction::KeyList) + " fewer lines" + under);
    hint.setText(std::string(toolHint) + ", right-drag Jane, Shift fast pan | " + keyFor(KeyAction::Undo) +
                 " undo, " + keyFor(KeyAction::Redo) + " redo | " + keyFor(KeyAction::Editor) + " leave");
}

void EditorStatus::showMessage(const std::string& text, float seconds) {
    message.setText(text);
    messageLeft = seconds;
}

void EditorStatus::clearMessage() {
    // The test avoids laying out an empty text again when there is no message.
    if (!message.words.empty()) message.setText("");
    messageLeft = -1.f;
}

void EditorStatus::tick(float seconds) {
    // A negative time means no countdown, which keeps a message without a time limit on screen. A
    // message given 0 seconds passes this test and goes at the next tick.
    if (messageLeft < 0.f) return;
    messageLeft -= seconds;
    if (messageLeft <= 0.f) clearMessage();
}
