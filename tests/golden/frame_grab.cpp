// Saves the current contents of one X window as an RGB PNG, pixel for pixel, without the
// mouse cursor (the X server takes its software cursor out of GetImage replies).
// Usage: frame_grab WINDOW_ID OUT.png
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <SFML/Graphics/Image.hpp>
#include <cstdio>
#include <cstdlib>

namespace {

// Position of the lowest set bit of an 8-bit-per-channel mask: the channel's shift.
int maskShift(unsigned long mask) {
    int shift = 0;
    while (mask && !(mask & 1ul)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: frame_grab WINDOW_ID OUT.png\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "frame_grab: cannot open the display\n");
        return 1;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) {
        std::fprintf(stderr, "frame_grab: no window %s\n", argv[1]);
        return 1;
    }
    XImage* shot = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                             static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!shot) {
        std::fprintf(stderr, "frame_grab: cannot read window %s\n", argv[1]);
        return 1;
    }
    if (shot->depth != 24) {
        std::fprintf(stderr, "frame_grab: window depth %d, expected 24\n", shot->depth);
        return 1;
    }
    const int redShift = maskShift(shot->red_mask);
    const int greenShift = maskShift(shot->green_mask);
    const int blueShift = maskShift(shot->blue_mask);
    sf::Image image;
    image.create(static_cast<unsigned>(shot->width), static_cast<unsigned>(shot->height));
    for (int y = 0; y < shot->height; ++y) {
        for (int x = 0; x < shot->width; ++x) {
            const unsigned long pixel = XGetPixel(shot, x, y);
            image.setPixel(static_cast<unsigned>(x), static_cast<unsigned>(y),
                           sf::Color(static_cast<sf::Uint8>(pixel >> redShift),
                                     static_cast<sf::Uint8>(pixel >> greenShift),
                                     static_cast<sf::Uint8>(pixel >> blueShift)));
        }
    }
    XDestroyImage(shot);
    XCloseDisplay(display);
    return image.saveToFile(argv[2]) ? 0 : 1;
}
