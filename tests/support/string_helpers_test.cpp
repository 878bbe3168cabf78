/*
 * Checks the small text, search and grid helpers, mostly through tables of input and expected
 * result. Both splitters run over the same table, so they must agree on every row. The remaining
 * tests concentrate on the limits: the extremes of int, an empty list, and who frees the memory of
 * a grid.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/StringHelpers.h"

namespace {

using Tokens = std::vector<std::string>;

// Text and delimiters are std::string so that a row can carry zero bytes inside them.
struct SplitCase {
    std::string text;
    std::string delimiters;
    Tokens expected;
};

// The rules are those of strtok: a run of delimiters counts as one, those at either end give no
// empty tokens, and the order of the delimiter characters does not matter.
TEST(StringHelpersTest, SplitsLikeCStringTokenising) {
    using namespace std::string_literals;
    const SplitCase cases[] = {
        {"a\n\r\nb", "\n\r", {"a", "b"}},
        {"", " ", {}},
        {"\n\r\n", "\n\r", {}},
        {"1 2  3", " ", {"1", "2", "3"}},
        {"  lead trail  ", " ", {"lead", "trail"}},
        {"a\0b c"s, " ", {"a"}},       // the text ends at its first zero byte
        {"a,b c", "\0,"s, {"a,b c"}},  // so do the delimiters
        {"abc", "", {"abc"}},          // no delimiters: the whole text is one token
        {"x;y,z", ",;", {"x", "y", "z"}},
    };
    for (const SplitCase& c : cases) {
        // PrintToString escapes control characters and zero bytes, so a failing row stays
        // readable.
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(splitToVector(c.text, c.delimiters), c.expected);
        const std::list<std::string> list = splitToList(c.text, c.delimiters);
        EXPECT_EQ(Tokens(list.begin(), list.end()), c.expected);
    }
}

TEST(StringHelpersTest, IntToStringGivesExactDecimalText) {
    const std::pair<std::int32_t, const char*> cases[] = {
        {-45, "-45"}, {0, "0"}, {1000, "1000"}, {INT_MIN, "-2147483648"}, {INT_MAX, "2147483647"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(intToString(value), text);
}

TEST(StringHelpersTest, IndexOfFindsTheFirstMatch) {
    EXPECT_EQ(indexOf({}, 3), -1);
    EXPECT_EQ(indexOf({5, 7, 7}, 7), 1);
    EXPECT_EQ(indexOf({5, 7, 7}, 6), -1);
}

TEST(StringHelpersTest, ManhattanLengthMakesComponentsPositiveInPlace) {
    struct Case {
        IntPair pair;
        int length;
        IntPair after;
    };
    const Case cases[] = {
        {{-3, 4}, 7, {3, 4}},
        {{0, 0}, 0, {0, 0}},
        {{INT_MIN, -1}, INT_MAX, {INT_MAX, 1}},  // |INT_MIN| does not fit: saturates
        {{INT_MAX, 5}, INT_MAX, {INT_MAX, 5}},
    };
    // Copies each case, because manhattanLength changes the pair it is given and the table is
    // const.
    for (Case c : cases) {
        SCOPED_TRACE(testing::Message() << c.pair.x << ", " << c.pair.y);
        EXPECT_EQ(manhattanLength(c.pair), c.length);
        EXPECT_EQ(c.pair.x, c.after.x);
        EXPECT_EQ(c.pair.y, c.after.y);
    }
}

// A grid is an array of row pointers, each row a block of its own with perRow * size bytes, here
// 24. The caller owns all of it and releases it with std::free: every row first, then the array,
// since the row pointers are lost once the array is gone.
TEST(StringHelpersTest, AllocateGridGivesZeroedRowsOfTheRequestedSize) {
    const std::size_t perRow = 3, rows = 4, size = 8;
    void** grid = allocateGrid(perRow, rows, size);
    ASSERT_NE(grid, nullptr);
    for (std::size_t r = 0; r < rows; ++r) {
        auto* row = static_cast<unsigned char*>(grid[r]);
        ASSERT_NE(row, nullptr);
        for (std::size_t i = 0; i < perRow * size; ++i) EXPECT_EQ(row[i], 0);
        row[perRow * size - 1] = 1;  // the last byte of each row is ours to write
        std::free(row);
    }
    std::free(grid);
}

}  // namespace
