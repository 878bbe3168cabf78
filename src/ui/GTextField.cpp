/*
 * Turns key codes into edits of an embedded text and draws that text over a form. A press hands
 * the field to the renderer as its focus; each key then reads the contents as one string, changes
 * its end and stores it again, so the words are rebuilt every time.
 */
#include "ui/GTextField.h"

#include <SFML/Window/Keyboard.hpp>
#include <string>

#include "render/GHandler.h"
#include "ui/SClipboard.h"

GTextField::GTextField() : text(0) {
    // From here each key reaches onKey, focused or not, so the focus test there has to come first.
    gHandler.addKeyHook(this);
    text.loadGlyphs("Font.txt");
}

void GTextField::onClick(GHandler& handler, bool, bool pressed) {
    if (pressed) handler.setFocusedField(this, this);
}

void GTextField::onKey(int code) {
    if (gHandler.focusedField() != this) return;
    std::string contents = text.getText();
    // Control keys act as shortcuts only, so Control+V does not also type a 'v'.
    const bool control = isKeyHeld(sf::Keyboard::LControl);
    if (control) {
        if (code == sf::Keyboard::V) {
            contents += clipboard.get();
            text.setText(contents);
        } else if (code == sf::Keyboard::C) {
            clipboard.set(contents);
        }
    }
    // With nothing to delete, Backspace falls through; keyToChar gives '\0' for it, so the
    // contents stay empty.
    if (code == sf::Keyboard::Backspace && !contents.empty()) {
        contents.pop_back();
        text.setText(contents);
        return;
    }
    if (!control) {
        const char typed = keyToChar(code, isKeyHeld(sf::Keyboard::LShift));
        if (typed != '\0') contents += typed;
    }
    // Storing splits at spaces again, which drops a space typed at the end.
    text.setText(contents);
}

void GTextField::drawTextAtPosition(GHandler& handler, bool shapeOnly) {
    handler.translate(position.x, position.y, 0.f);
    if (shapeOnly)
        text.drawShape(handler);
    else
        text.draw(handler);
    // Undoes the shift above, so whatever is drawn next starts from the caller's frame.
    handler.translate(-position.x, -position.y, 0.f);
}

void GTextField::draw(GHandler& handler) {
    GForm::draw(handler);
    drawTextAtPosition(handler, false);
}

void GTextField::drawShape(GHandler& handler) {
    GForm::drawShape(handler);
    drawTextAtPosition(handler, true);
}
