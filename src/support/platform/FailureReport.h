#pragma once

#include <memory>
#include <sstream>

// Where a start that fails is told when the program has no standard error to tell it on:
// a Windows program started from Explorer or the Start menu has none, and would otherwise
// end without a word. Linux always has one; there this does nothing.
class FailureReport {
public:
    // Windows without a standard error: from here on, std::cerr is kept to be shown.
    FailureReport();
    ~FailureReport();
    FailureReport(const FailureReport&) = delete;
    FailureReport& operator=(const FailureReport&) = delete;

    // Returns `status`. A run's own ends are 0 and 1; any other status stopped the start,
    // and what std::cerr was told then shows in a message box.
    int finish(int status);

private:
    std::unique_ptr<std::ostringstream> kept;  // null when std::cerr goes somewhere already
    // std::cerr's own buffer, put back at the end; only Windows keeps one.
    [[maybe_unused]] std::streambuf* previous = nullptr;
};
