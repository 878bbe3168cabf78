#include <windows.h>

#include <iostream>

#include "support/platform/DisplayCheck.h"

DisplayCheck::DisplayCheck() {
    // A service or a session without a desktop refuses any window: try one first.
    const HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                       GetModuleHandleW(nullptr), nullptr);
    open = probe != nullptr;
    if (open) {
        DestroyWindow(probe);
        return;
    }
    std::cout.flush();
    std::cerr << "No desktop to open a window on (Windows error " << GetLastError()
              << "); Quelvarde needs one to show its window." << std::endl;
}

DisplayCheck::~DisplayCheck() = default;
