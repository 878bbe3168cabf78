#pragma once

#include <functional>
#include <string>

#include "ui/SClipboard.h"

// A clipboard that is busy, or that holds more than its zero-terminated text.
struct StandInClipboard : ClipboardBackend {
    std::string read() override { return busy ? "" : contents; }
    void write(const std::string& text, const std::function<void(const char*)>& prepared) override {
        if (busy) return;
        contents = text.c_str();
        prepared(contents.c_str());
    }
    bool busy = false;
    std::string contents;
};
