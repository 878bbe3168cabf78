/*
 * Offers recovery files one at a time: the front of `files` is the one named, discardCurrent drops
 * it, and show rewrites the text or hides the strip to match. Neither the constructor nor show
 * sets a position; place does, and as it works from the text's height it has to be called again
 * once that changes.
 */
#include "app/menus/RecoveryNotice.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/GameState.h"
#include "support/platform/Files.h"

namespace {

constexpr float Margin = 6.f;    // pixels between the strip's edge and the text
constexpr float LineGap = 18.f;  // as the editor's status lines
constexpr float FontLine = 9.f;  // the font's line height at scale 1

}  // namespace

RecoveryNotice::RecoveryNotice() : text(0) {
    std::vector<std::string> refused;
    files = recovery::findIn(".", refused);
    for (const std::string& line : refused) std::cerr << line << "\n";
    strip.setColour(0.1f, 0.1f, 0.12f, 0.9f);
    text.setColour(1.f, 0.92f, 0.55f, 1.f);  // the editor's message colour
    text.textScale = TextScale;
    strip.pickMode = text.pickMode = 0;
    show();
}

void RecoveryNotice::addTo(GameState& state, unsigned layer) {
    state.addBorrowedElement(&strip, layer, true);
    state.addBorrowedElement(&text, layer, true);
}

void RecoveryNotice::removeFrom(GameState& state) {
    state.removeElement(&strip);
    state.removeElement(&text);
}

bool RecoveryNotice::discardCurrent() {
    if (files.empty()) return false;
    std::error_code error;
    // Given an error code, remove does not throw; it returns false on failure, and also when the
    // file was already gone.
    const bool removed = std::filesystem::remove(platform::toPath(files.front().path), error);
    // Moves the next file to the front, so a pointer taken from current() before this no longer
    // holds.
    files.erase(files.begin());
    show();
    return removed;
}

void RecoveryNotice::place(float width, float height) {
    // As many lines as the text took when last drawn (one before the first draw).
    const float lines = std::max(1.f, std::round(text.height / (FontLine * text.textScale)));
    // At text scale 2 a line is 18 pixels, so text 36 high counts as two lines and the strip is 12
    // + 36 = 48 tall.
    const float tall = 2.f * Margin + lines * LineGap;
    strip.position = {0.f, height - tall, 0.f};
    strip.width = width;
    strip.height = tall;
    text.position = {Margin, height - tall + Margin, 0.f};
    text.wrapWidth = width - 2.f * Margin;
}

void RecoveryNotice::show() {
    const recovery::Found* found = current();
    strip.visible = text.visible = found != nullptr;
    if (!found) return;
    const std::string when = recovery::timeText(recovery::timeOf(found->written), std::time(nullptr));
    text.setText("Unsaved changes to " + recovery::fileNameOf(found->levelPath) + " from " + when +
                 " \u2014 R restores them, X discards");
}
