#pragma once

class GHandler;

// Colour picking: which registered element lies under a window pixel. Every element's shape
// is drawn, numbered by its colour, into the window's back buffer (the next frame redraws
// it), the pixel is read back and the element with that number is told of the click. Holds
// no state: it draws through the renderer's batcher, layers and registry.
class Picker {
public:
    // Runs the pick pass for a click at window pixel (windowX, windowY), which is layout
    // pixel (x, y), and calls onClickAt on the element found there, in its layer's units.
    // The top layer is drawn but never searched: it hides what lies below from the click.
    static void pickAt(GHandler& handler, int windowX, int windowY, int x, int y, bool right, bool pressed);
};
