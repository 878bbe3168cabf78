#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/KeyChars.h"

// Where clipboard text really goes: the platform's clipboard, or a stand-in in tests.
// Text is plain 8-bit (Windows' CF_TEXT) and ends at its first zero byte.
class ClipboardBackend {
public:
    virtual ~ClipboardBackend() = default;
    // The clipboard's text; empty when it holds none or cannot be opened. Never waits for
    // the clipboard to come free.
    virtual std::string read() = 0;
    // Replaces the contents with `text` and its terminating zero. `prepared` is called with
    // that zero-terminated block once it is ready to be handed over, and not at all when the
    // clipboard cannot be opened or the memory for it cannot be had.
    virtual void write(const std::string& text, const std::function<void(const char* block)>& prepared) = 0;
};

// Access to the system clipboard (the global `clipboard`), plain 8-bit text.
class SClipboard {
public:
    SClipboard();
    virtual ~SClipboard();
    SClipboard(const SClipboard&) = delete;
    SClipboard& operator=(const SClipboard&) = delete;

    // The clipboard's text, or "" when it holds none or is busy.
    std::string get();
    // Puts `text` on the clipboard and prints "Setting clipboard to: <text>", then the stored
    // block (the text up to its first zero byte), on standard output. A busy clipboard
    // changes nothing and prints nothing.
    void set(const std::string& text);

    // Left Control with X, C or V held at this moment.
    bool isCutShortcut() const;
    bool isCopyShortcut() const;
    bool isPasteShortcut() const;

    // Swaps in another backend and returns the one in use until now.
    std::unique_ptr<ClipboardBackend> setBackend(std::unique_ptr<ClipboardBackend> replacement);

    KeyHeldQuery isKeyHeld = &isKeyHeldNow;

private:
    bool leftControlWith(int key) const;

    std::unique_ptr<ClipboardBackend> backend;  // never null
};

// The one clipboard, constructed before main runs.
extern SClipboard clipboard;
