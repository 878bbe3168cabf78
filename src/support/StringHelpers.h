#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <list>
#include <string>
#include <string_view>
#include <vector>

namespace detail {

// The token loop over `text` up to its first zero byte. isDelimiter(char) tells a delimiter;
// nextDelimiter(from, end) finds the first delimiter in [from, end), or end.
template <typename IsDelimiter, typename NextDelimiter, typename OnToken>
void forEachTokenIn(std::string_view text, IsDelimiter&& isDelimiter, NextDelimiter&& nextDelimiter,
                    OnToken&& onToken) {
    const std::size_t zero = text.find('\0');
    const char* at = text.data();
    const char* const end = at + (zero == std::string_view::npos ? text.size() : zero);
    for (;;) {
        while (at != end && isDelimiter(*at)) ++at;
        if (at == end) return;
        const char* const stop = nextDelimiter(at, end);
        onToken(std::string_view(at, static_cast<std::size_t>(stop - at)));
        at = stop;
    }
}

}  // namespace detail

// Calls onToken(std::string_view) for each token of `text`, in order. Every character of
// `delimiters` separates tokens; runs of delimiters count as one and empty tokens are never
// produced. Like C string tokenising, both `text` and `delimiters` end at their first zero
// byte. Allocates nothing; the views point into `text`.
template <typename OnToken>
void forEachToken(std::string_view text, std::string_view delimiters, OnToken&& onToken) {
    delimiters = delimiters.substr(0, delimiters.find('\0'));
    if (delimiters.size() == 1) {
        // The loaders' usual case: memchr finds line ends fast, and no table is set up for
        // each of the many lines a file is split into.
        const char only = delimiters[0];
        detail::forEachTokenIn(
            text, [only](char c) { return c == only; },
            [only](const char* from, const char* end) {
                const void* found = std::memchr(from, only, static_cast<std::size_t>(end - from));
                return found ? static_cast<const char*>(found) : end;
            },
            onToken);
        return;
    }
    bool table[256] = {};
    for (char d : delimiters) table[static_cast<unsigned char>(d)] = true;
    const auto isDelimiter = [&table](char c) { return table[static_cast<unsigned char>(c)]; };
    detail::forEachTokenIn(
        text, isDelimiter,
        [&isDelimiter](const char* from, const char* end) { return std::find_if(from, end, isDelimiter); },
        onToken);
}

// The tokens of `text` as new strings (see forEachToken). The text itself is not changed.
std::list<std::string> splitToList(const std::string& text, const std::string& delimiters);
std::vector<std::string> splitToVector(const std::string& text, const std::string& delimiters);

// `rowCount` rows of `perRow` * `elementSize` zero bytes each, every block from calloc.
// The caller owns the outer array and each row and frees them with free(). Null when
// memory runs out (nothing is left allocated then).
void** allocateGrid(std::size_t perRow, std::size_t rowCount, std::size_t elementSize);

// Index of the first element equal to `value`, or -1.
int indexOf(const std::vector<std::int32_t>& values, std::int32_t value);

// Exact decimal text, e.g. "-2147483648", "0", "1000".
std::string intToString(std::int32_t value);

struct IntPair {
    IntPair() = default;
    IntPair(int px, int py) : x(px), y(py) {}
    int x = 0;
    int y = 0;
};

// Makes both components non-negative in place and returns |x| + |y|. Values that do not
// fit an int (the absolute value of INT_MIN, or the sum) saturate at INT_MAX.
int manhattanLength(IntPair& pair);
