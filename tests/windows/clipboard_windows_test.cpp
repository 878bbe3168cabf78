// The Windows clipboard behind SClipboard (CF_TEXT), under the same Wine as other programs:
// what one writes another reads, 8-bit bytes as they are; a clipboard another holds open
// gives nothing at once, and so does one without text.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "ui/SClipboard.h"

namespace {

// Whatever CF_TEXT holds, read directly.
std::string systemText() {
    if (!OpenClipboard(nullptr)) return "<busy>";
    std::string text;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        text = static_cast<const char*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

TEST(ClipboardWindows, WhatIsSetIsOnTheSystemClipboardAndComesBack) {
    const std::string texts[] = {
        "Quelvarde level region 1\r\nsize 2 1\r\n=#\r\nend\r\n",
        "price \xa3"
        "3",  // the pound sign of Windows-1252, one byte
        "two words",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        clipboard.set(text);
        EXPECT_EQ(systemText(), text);
        EXPECT_EQ(clipboard.get(), text);
    }
    clipboard.set(std::string("cut\0here", 8));
    EXPECT_EQ(clipboard.get(), "cut");
}

TEST(ClipboardWindows, BusyOrTextlessGivesNothingAtOnce) {
    clipboard.set("kept");
    std::atomic<bool> holding{false}, release{false}, windowMade{false};
    std::thread holder([&] {
        // Held for a window of its own, as another program would.
        const HWND owner =
            CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        windowMade = owner != nullptr;
        holding = OpenClipboard(owner) != 0;
        if (!holding) return;
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        CloseClipboard();
        DestroyWindow(owner);
    });
    for (int i = 0; i < 400 && !holding; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (!holding) holder.join();
    ASSERT_TRUE(windowMade) << "no window for the other holder: this test needs a display";
    ASSERT_TRUE(holding) << "the other holder could not open the clipboard";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(clipboard.get(), "");
    clipboard.set("not taken");  // busy: changes nothing
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    release = true;
    holder.join();
    EXPECT_EQ(clipboard.get(), "kept");

    // Only a format of our own, no text.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
    SetClipboardData(RegisterClipboardFormatW(L"Quelvarde test data"), block);
    CloseClipboard();
    EXPECT_EQ(clipboard.get(), "");
}

}  // namespace
