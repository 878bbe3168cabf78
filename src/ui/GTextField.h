#pragma once

#include "ui/GForm.h"
#include "ui/GText.h"
#include "ui/KeyChars.h"

// A one-line text box: a form with an embedded text. A press on it takes the keyboard focus
// (held by the renderer); while focused, keys type at the end of the text, Backspace deletes
// the last character, and left Control with V or C pastes from or copies to the clipboard.
// Every field is a key listener from construction to destruction; only the focused one
// reacts. The contents are the text's words, so typed spaces only survive between words.
class GTextField : public GForm {
public:
    // Registers as a key listener and reloads page 0 of the glyph table from "Font.txt".
    GTextField();

    // Any press (release does nothing) takes the focus.
    void onClick(GHandler& handler, bool right, bool pressed) override;
    // Edits the text when this field has the focus. While left Control is held only the
    // shortcuts V (paste) and C (copy) and Backspace act: other keys type nothing.
    void onKey(int code) override;
    // The form (quad, text shape in the field's colour, visible children), then the text
    // again on top in its own colour.
    void draw(GHandler& handler) override;
    // The quad and the text's glyphs; the text starts at position, not at the quad's corner,
    // and does not turn with the field.
    void drawShape(GHandler& handler) override;

    // Contents; font slot 0, drawn at the field's position, never a child.
    GText text;
    // Left Shift and left Control are read through this (right ones never count).
    KeyHeldQuery isKeyHeld = &isKeyHeldNow;

private:
    void drawTextAtPosition(GHandler& handler, bool shapeOnly);
};
