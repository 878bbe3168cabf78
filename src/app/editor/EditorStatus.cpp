#include "app/editor/EditorStatus.h"

#include "app/GameState.h"
#include "app/ScreenLayout.h"
#include "world/LevelGeometry.h"

namespace {

constexpr float Margin = 6.f;    // pixels between the strip's edge and the text
constexpr int FontSlot = 0;      // the font atlas
constexpr float LineGap = 20.f;  // pixels from one line's top to the next

}  // namespace

const char* brushName(int brush) {
    if (brush >= 0 && brush < TileKindCount) return TileNames[brush];
    return brush < 0 ? "Erase" : "?";
}

EditorStatus::EditorStatus() : status(FontSlot), message(FontSlot) {
    strip.setColour(0.f, 0.f, 0.f, 0.6f);
    status.setColour(1.f, 1.f, 1.f, 1.f);
    message.setColour(1.f, 0.92f, 0.55f, 1.f);
    strip.pickMode = status.pickMode = message.pickMode = 0;
    setVisible(false);
    place(static_cast<float>(DesignWidth), static_cast<float>(DesignHeight));
}

void EditorStatus::addTo(GameState& state, unsigned layer) {
    state.addBorrowedElement(&strip, layer, true);
    state.addBorrowedElement(&message, layer, true);
    state.addBorrowedElement(&status, layer, true);
}

void EditorStatus::removeFrom(GameState& state) {
    state.removeElement(&strip);
    state.removeElement(&message);
    state.removeElement(&status);
}

void EditorStatus::place(float windowWidth, float windowHeight) {
    strip.position = {0.f, windowHeight - StripHeight, 0.f};
    strip.width = windowWidth;
    strip.height = StripHeight;
    message.position = {Margin, windowHeight - StripHeight + Margin, 0.f};
    status.position = {Margin, windowHeight - StripHeight + Margin + LineGap, 0.f};
}

void EditorStatus::setVisible(bool visible) {
    strip.visible = status.visible = message.visible = visible;
}

void EditorStatus::showBrush(int brush) {
    if (brush == shownBrush) return;
    shownBrush = brush;
    status.setText(std::string("Editor | brush: ") + brushName(brush) +
                   " | 1-4 brush, 0 erase, H Hatman, X remove, S save, L load, Ctrl+Z undo, G grid, V check");
}

void EditorStatus::showMessage(const std::string& text, float seconds) {
    message.setText(text);
    messageLeft = seconds;
}

void EditorStatus::clearMessage() {
    if (!message.words.empty()) message.setText("");
    messageLeft = -1.f;
}

void EditorStatus::tick(float seconds) {
    if (messageLeft < 0.f) return;
    messageLeft -= seconds;
    if (messageLeft <= 0.f) clearMessage();
}
