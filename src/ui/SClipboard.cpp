/*
 * Passes clipboard reads and writes to a replaceable backend picked for the platform at compile
 * time, and cuts what it reads at the first zero byte. The shortcut checks don't involve the
 * backend; they poll isKeyHeld, which can be replaced as well.
 */
#include "ui/SClipboard.h"

#include <SFML/Window/Keyboard.hpp>
#include <iostream>

#include "ui/SClipboardBackends.h"

#ifdef _WIN32
#include <SFML/Window/Window.hpp>

#include "render/GHandler.h"
#endif

SClipboard clipboard;

namespace {

std::unique_ptr<ClipboardBackend> makeSystemBackend() {
#ifdef _WIN32
    // Looks the window up when called, because the global clipboard is constructed before main. It
    // captures nothing, so it converts to the plain function pointer the factory takes.
    return makeWin32ClipboardBackend([]() -> void* {
        return gHandler.window ? reinterpret_cast<void*>(gHandler.window->getSystemHandle()) : nullptr;
    });
#else
    return makeSfmlClipboardBackend();
#endif
}

}  // namespace

SClipboard::SClipboard() : backend(makeSystemBackend()) {}

SClipboard::~SClipboard() = default;

std::string SClipboard::get() {
    std::string text = backend->read();
    // A backend may hand over more than the zero-terminated text; the text ends at the zero.
    const std::size_t end = text.find('\0');
    if (end != std::string::npos) text.resize(end);
    return text;
}

void SClipboard::set(const std::string& text) {
    backend->write(text, [&text](const char* block) {
        std::cout << "Setting clipboard to: " << text << '\n' << block << std::endl;
    });
}

bool SClipboard::leftControlWith(int key) const {
    return isKeyHeld(sf::Keyboard::LControl) && isKeyHeld(key);
}

bool SClipboard::isCutShortcut() const {
    return leftControlWith(sf::Keyboard::X);
}
bool SClipboard::isCopyShortcut() const {
    return leftControlWith(sf::Keyboard::C);
}
bool SClipboard::isPasteShortcut() const {
    return leftControlWith(sf::Keyboard::V);
}

std::unique_ptr<ClipboardBackend> SClipboard::setBackend(std::unique_ptr<ClipboardBackend> replacement) {
    // Null brings the system backend back, which keeps `backend` non-null for get and set.
    if (!replacement) replacement = makeSystemBackend();
    backend.swap(replacement);
    return replacement;
}
