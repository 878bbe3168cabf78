/*
 * Token splitting, zeroed grid allocation, linear search and integer helpers. Both split functions
 * go through one template over forEachToken and differ only in the container they fill.
 */
#include "support/StringHelpers.h"

#include <climits>
#include <cstdlib>

namespace {

template <typename Container>
Container splitInto(const std::string& text, const std::string& delimiters) {
    Container tokens;
    // The views point into `text`; emplace_back builds an owned string from each, so the result
    // outlives `text`.
    forEachToken(text, delimiters, [&](std::string_view token) { tokens.emplace_back(token); });
    return tokens;
}

int saturatingAbs(int value) {
    // Negating INT_MIN overflows int, so it is caught before the negation.
    if (value == INT_MIN) return INT_MAX;
    return value < 0 ? -value : value;
}

}  // namespace

std::list<std::string> splitToList(const std::string& text, const std::string& delimiters) {
    return splitInto<std::list<std::string>>(text, delimiters);
}

std::vector<std::string> splitToVector(const std::string& text, const std::string& delimiters) {
    return splitInto<std::vector<std::string>>(text, delimiters);
}

void** allocateGrid(std::size_t perRow, std::size_t rowCount, std::size_t elementSize) {
    auto** rows = static_cast<void**>(std::calloc(rowCount, sizeof(void*)));
    if (!rows) return nullptr;
    for (std::size_t i = 0; i < rowCount; ++i) {
        // calloc checks perRow * elementSize for overflow.
        rows[i] = std::calloc(perRow, elementSize);
        // calloc may return null for a zero-byte row, which is no failure. On a real one only rows
        // 0 to i-1 exist to be freed.
        if (!rows[i] && perRow != 0 && elementSize != 0) {
            for (std::size_t j = 0; j < i; ++j) std::free(rows[j]);
            std::free(rows);
            return nullptr;
        }
    }
    return rows;
}

int indexOf(const std::vector<std::int32_t>& values, std::int32_t value) {
    // Indices past INT_MAX cannot be returned, so the search stops there.
    const std::size_t limit = values.size() < std::size_t{INT_MAX} ? values.size() : INT_MAX;
    for (std::size_t i = 0; i < limit; ++i) {
        if (values[i] == value) return static_cast<int>(i);
    }
    return -1;
}

std::string intToString(std::int32_t value) {
    return std::to_string(value);
}

int manhattanLength(IntPair& pair) {
    pair.x = saturatingAbs(pair.x);
    pair.y = saturatingAbs(pair.y);
    // Both parts are non-negative here, so the subtraction cannot overflow as the sum could:
    // (INT_MAX, -1) becomes (INT_MAX, 1), and INT_MAX > INT_MAX - 1 returns INT_MAX.
    return pair.x > INT_MAX - pair.y ? INT_MAX : pair.x + pair.y;
}
