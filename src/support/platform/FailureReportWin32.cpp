/*
 * Collects std::cerr in memory when the process has no standard error handle, and shows the text
 * in a message box if the start fails. The redirection lasts from constructor to destructor, so
 * errors written outside that span are not kept.
 */
#include <windows.h>

#include <iostream>

#include "support/platform/FailureReport.h"
#include "support/platform/WideNames.h"

FailureReport::FailureReport() {
    const HANDLE errorOut = GetStdHandle(STD_ERROR_HANDLE);
    if (errorOut != nullptr && errorOut != INVALID_HANDLE_VALUE) return;
    kept = std::make_unique<std::ostringstream>();
    previous = std::cerr.rdbuf(kept->rdbuf());
}

FailureReport::~FailureReport() {
    // Must come before `kept` is destroyed, or std::cerr would go on writing to a freed buffer.
    if (kept) std::cerr.rdbuf(previous);
}

int FailureReport::finish(int status) {
    if (kept && status != 0 && status != 1) {
        const std::string text =
            "Quelvarde could not start (status " + std::to_string(status) + ").\n\n" + kept->str();
        MessageBoxW(nullptr, platform::widen(text).c_str(), L"Quelvarde", MB_OK | MB_ICONERROR);
    }
    return status;
}
