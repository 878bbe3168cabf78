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
    const DWORD code = GetLastError();
    std::cout.flush();
    std::cerr << "No desktop to open a window on";
    if (code != 0) std::cerr << " (Windows error " << code << ")";
    std::cerr << "; Quelvarde needs one to show its window." << std::endl;
}

DisplayCheck::~DisplayCheck() = default;
