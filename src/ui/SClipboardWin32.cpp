#ifdef _WIN32

#include <windows.h>

#include <cstring>

#include "ui/SClipboardBackends.h"

namespace {

class Win32ClipboardBackend : public ClipboardBackend {
public:
    explicit Win32ClipboardBackend(void* (*owner)()) : ownerWindow(owner) {}

    // OpenClipboard fails at once while another program holds the clipboard.
    std::string read() override {
        if (!OpenClipboard(nullptr)) return {};
        std::string text;
        if (IsClipboardFormatAvailable(CF_TEXT)) {
            if (HANDLE data = GetClipboardData(CF_TEXT)) {
                if (const char* locked = static_cast<const char*>(GlobalLock(data))) {
                    // Bounded by the block's size: a block without its zero is not read past.
                    text.assign(locked, strnlen(locked, GlobalSize(data)));
                    GlobalUnlock(data);
                }
            }
        }
        CloseClipboard();
        return text;
    }

    void write(const std::string& text, const std::function<void(const char*)>& prepared) override {
        if (!OpenClipboard(static_cast<HWND>(ownerWindow ? ownerWindow() : nullptr))) return;
        EmptyClipboard();
        const SIZE_T size = text.size() + 1;
        if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size)) {
            if (char* block = static_cast<char*>(GlobalLock(memory))) {
                std::memcpy(block, text.c_str(), size);
                block[text.size()] = '\0';
                prepared(block);
                GlobalUnlock(memory);
                // Once handed over the system owns the memory; until then it is ours to free.
                if (!SetClipboardData(CF_TEXT, memory)) GlobalFree(memory);
            } else {
                GlobalFree(memory);
            }
        }
        CloseClipboard();
    }

private:
    void* (*ownerWindow)();
};

}  // namespace

std::unique_ptr<ClipboardBackend> makeWin32ClipboardBackend(void* (*ownerWindow)()) {
    return std::make_unique<Win32ClipboardBackend>(ownerWindow);
}

#endif
