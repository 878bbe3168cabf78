/*
 * Gives menu screens a highlight that keys and pad move over their buttons. Moves go through
 * moveHighlight, which sets both the current button and the frame's target, and presses go through
 * pressHighlighted to the screen's own onButton. A key press is only noted and waits for update,
 * while a pad press acts at once.
 */
#include "app/menus/MenuScreen.h"

#include <SFML/Window/Keyboard.hpp>
#include <algorithm>

#include "app/ScreenLayout.h"
#include "render/GHandler.h"
#include "ui/GButton.h"

namespace {

constexpr float FrameMargin = 3.f;  // window pixels of the frame showing round the button
constexpr int PressButton = 0;
constexpr int BackButton = 1;

}  // namespace

MenuScreen::MenuScreen() {
    frame.visible = false;
    frame.pickMode = 0;  // never takes a click meant for a button
    frame.setColour(1.f, 1.f, 1.f, 1.f);
    addBorrowedElement(&frame, ScreenLayer::Backdrop, true);
}

void MenuScreen::Frame::draw(GHandler& handler) {
    if (!target) return;
    // Follows the button wherever the layout has put it.
    position = {target->position.x - FrameMargin, target->position.y - FrameMargin, 0.f};
    width = target->width + 2.f * FrameMargin;
    height = target->height + 2.f * FrameMargin;
    GForm::draw(handler);
}

std::vector<GButton*> MenuScreen::menuButtons() const {
    std::vector<GButton*> buttons;
    for (GElement* e : layerLists[ScreenLayer::Content])
        if (auto* button = dynamic_cast<GButton*>(e)) buttons.push_back(button);
    // The sort is stable, so buttons on the same row keep their order in the layer list.
    std::stable_sort(buttons.begin(), buttons.end(),
                     [](const GButton* a, const GButton* b) { return a->position.y < b->position.y; });
    return buttons;
}

void MenuScreen::moveHighlight(int step) {
    const std::vector<GButton*> buttons = menuButtons();
    if (buttons.empty() || step == 0) return;
    const auto count = static_cast<int>(buttons.size());
    const auto at = std::find(buttons.begin(), buttons.end(), current);
    int index = 0;
    // Also taken when the highlighted button has left the list: the highlight starts again from an
    // end. Otherwise it wraps, so with 3 buttons a step of -1 from index 0 gives 2.
    if (at == buttons.end())
        index = step > 0 ? 0 : count - 1;
    else
        index = ((static_cast<int>(at - buttons.begin()) + step) % count + count) % count;
    current = buttons[static_cast<std::size_t>(index)];
    frame.target = current;
    frame.visible = true;
}

bool MenuScreen::pressHighlighted() {
    const std::vector<GButton*> buttons = menuButtons();
    // The list is rebuilt and only the pointer compared, so a button no longer in the layer is not
    // read through.
    if (!current || std::find(buttons.begin(), buttons.end(), current) == buttons.end()) return false;
    onButton(current->buttonId, current);
    return true;
}

bool MenuScreen::highlightKey(int code) {
    if (!active) return false;
    switch (code) {
        case sf::Keyboard::Down:
        case sf::Keyboard::Tab:
            moveHighlight(1);
            return true;
        case sf::Keyboard::Up:
            moveHighlight(-1);
            return true;
        case sf::Keyboard::Enter:
        case sf::Keyboard::Space:
            if (!current) return false;
            pressAsked = true;
            return true;
        default:
            return false;
    }
}

void MenuScreen::update(Game&) {
    if (!pressAsked) return;
    // Cleared before the press, so a request is spent even when the screen has been left in the
    // meantime and nothing is pressed.
    pressAsked = false;
    if (active) pressHighlighted();
}

void MenuScreen::onPadDirection(int, int dy) {
    if (active) moveHighlight(dy);
}

void MenuScreen::onPadButton(int button) {
    if (!active) return;
    // With nothing highlighted, the first press only shows the highlight on the top button; the
    // next one presses it.
    if (button == PressButton && !pressHighlighted()) moveHighlight(1);
    if (button == BackButton) back();
}
