#include "support/FileNames.h"

#include <algorithm>
#include <cctype>

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Letters regardless of case; anything else by its byte.
int foldedByte(char c) {
    return std::tolower(static_cast<unsigned char>(c));
}

// Length of the UTF-8 sequence starting at text[at], or 0 when it is not one (a stray or
// overlong continuation, a surrogate, past U+10FFFF, cut short).
std::size_t utf8Length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    return length;
}

}  // namespace

bool naturalLess(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            // Compare the runs' values without converting: leading zeros aside, a longer run
            // is larger, and equal lengths compare digit by digit.
            std::size_t endA = i, endB = j;
            while (endA < a.size() && isDigit(a[endA])) ++endA;
            while (endB < b.size() && isDigit(b[endB])) ++endB;
            std::size_t startA = i, startB = j;
            while (startA + 1 < endA && a[startA] == '0') ++startA;
            while (startB + 1 < endB && b[startB] == '0') ++startB;
            const std::string_view runA = a.substr(startA, endA - startA),
                                   runB = b.substr(startB, endB - startB);
            if (runA.size() != runB.size()) return runA.size() < runB.size();
            if (runA != runB) return runA < runB;
            i = endA;
            j = endB;
            continue;
        }
        const int ca = foldedByte(a[i]), cb = foldedByte(b[j]);
        if (ca != cb) return ca < cb;
        ++i;
        ++j;
    }
    if (i < a.size() || j < b.size()) return j < b.size();
    return a < b;
}

std::string shownFileName(std::string_view name, std::size_t maxChars) {
    std::string shown;
    shown.reserve(name.size());
    for (std::size_t at = 0; at < name.size();) {
        const char c = name[at];
        if (c >= ' ' && c <= '~') {
            shown += c;
            ++at;
            continue;
        }
        shown += '?';
        at += std::max<std::size_t>(1, utf8Length(name, at));
    }
    maxChars = std::max<std::size_t>(maxChars, 8);
    if (shown.size() <= maxChars) return shown;
    const std::size_t end = (maxChars - 3) / 3;  // a third for the end, the rest for the start
    const std::size_t start = maxChars - 3 - end;
    return shown.substr(0, start) + "..." + shown.substr(shown.size() - end);
}
