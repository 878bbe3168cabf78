// Saves the contents of one X window as an RGB PNG, pixel for pixel, without the mouse
// cursor (the X server takes its software cursor out of GetImage replies).
// Usage: frame_grab WINDOW_ID OUT.png [--settle]
// --settle: waits until the window has shown the same pixels for RestGrabs grabs in a row,
// GrabGap apart, and saves that frame; exit status 3 when it never comes to rest.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <SFML/Graphics/Image.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

constexpr int RestGrabs = 4;
constexpr auto GrabGap = std::chrono::milliseconds(100);
constexpr int MaxGrabs = 200;  // 20 s

XImage* grab(Display* display, Window window, const XWindowAttributes& attributes) {
    return XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                     static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
}

bool samePixels(const XImage* a, const XImage* b) {
    return a->height == b->height && a->bytes_per_line == b->bytes_per_line &&
           std::memcmp(a->data, b->data, static_cast<std::size_t>(a->bytes_per_line) * a->height) == 0;
}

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
    const bool settle = argc == 4 && std::strcmp(argv[3], "--settle") == 0;
    if (argc != 3 && !settle) {
        std::fprintf(stderr, "usage: frame_grab WINDOW_ID OUT.png [--settle]\n");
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
    XImage* shot = grab(display, window, attributes);
    for (int grabs = 1, same = 1; settle && shot && same < RestGrabs; ++grabs) {
        if (grabs == MaxGrabs) {
            std::fprintf(stderr, "frame_grab: window %s never came to rest\n", argv[1]);
            return 3;
        }
        std::this_thread::sleep_for(GrabGap);
        XImage* next = grab(display, window, attributes);
        same = next && samePixels(shot, next) ? same + 1 : 1;
        XDestroyImage(shot);
        shot = next;
    }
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
