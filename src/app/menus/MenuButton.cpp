#include "app/menus/MenuButton.h"

#include "app/Game.h"
#include "app/GameState.h"
#include "app/ScreenLayout.h"
#include "render/GHandler.h"
#include "ui/GButton.h"
#include "ui/GMouseOver.h"
#include "ui/GText.h"

namespace {

// Layer list the menu screens keep their buttons in.
constexpr float MenuButtonHeight = 25.f;

// Elements own neither their children nor their parent; a menu button does own the two
// children it is built with.
class MenuButton : public GButton {
public:
    MenuButton() : highlight(new GMouseOver), label(new GText(0)) {}
    ~MenuButton() override {
        children.clear();
        for (GElement* child : {static_cast<GElement*>(highlight), static_cast<GElement*>(label)}) {
            child->parent = nullptr;  // nothing to tell a parent that is going away
            delete child;
        }
    }

    GMouseOver* const highlight;
    GText* const label;
};

}  // namespace

std::unique_ptr<GButton> makeMenuButton(float relX, float relY, float relWidth, float relHeight,
                                        const std::string& label, float r, float g, float b, ButtonHook* hook,
                                        int id) {
    auto button = std::make_unique<MenuButton>();
    button->relX = relX;
    button->relY = relY;
    button->relWidth = relWidth;
    button->relHeight = relHeight;
    button->colour = {r / 1.5f, g / 1.5f, b / 1.5f, 1.f};

    // Covers the button less a one-pixel border.
    GMouseOver* highlight = button->highlight;
    highlight->relWidth = 1.f;
    highlight->relHeight = 1.f;
    highlight->position = {1.f, 1.f, 0.f};
    highlight->widthOffset = -2.f;
    highlight->heightOffset = -2.f;
    highlight->colour = {r / 3.f, g / 3.f, b / 3.f, 1.f};
    highlight->hoverColour = {r / 2.f, g / 2.f, b / 2.f, 1.f};
    highlight->parent = button.get();

    GText* text = button->label;
    text->colour = {r, g, b, 1.f};

    button->children.push_back(highlight);
    button->children.push_back(text);
    button->hook = hook;
    button->buttonId = id;
    button->notify(GElement::NotifyLayout, &gHandler);

    text->parent = button.get();
    text->relX = 0.5f;
    text->relY = 0.512f;
    text->textScale = 2.f;
    text->offsetY = -8.f;  // half the height of a glyph cell at scale 2
    setMenuButtonLabel(*button, label);
    highlight->notify(GElement::NotifyLayout, button.get());
    return button;
}

void setMenuButtonLabel(GButton& button, const std::string& label) {
    auto* menuButton = dynamic_cast<MenuButton*>(&button);
    if (!menuButton) return;
    GText* text = menuButton->label;
    text->setText(label);
    // Centred on the button, sized by the layout's estimate of 5 pixels per character.
    text->width = text->textScale * static_cast<float>(text->characterCount()) * 5.f;
    text->offsetX = -text->width / 2.f;
    text->notify(GElement::NotifyLayout, &button);
}

GButton* addMenuButton(GameState& screen, const std::string& label, int id, float y, float relX,
                       float relWidth) {
    GButton* button = screen.addOwnedElement(makeMenuButton(relX, -1.f, relWidth, -1.f, label, themeColour[0],
                                                            themeColour[1], themeColour[2], &screen, id),
                                             ScreenLayer::Content, true);
    button->height = MenuButtonHeight;
    button->position.y = y;
    return button;
}

void switchMenuScreen(GameState& from, GameState* next) {
    currentGame->setState(next);
    currentGame->retiredStates.push_back(&from);
}
