#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/FileNames.h"

namespace {

TEST(FileNamesTest, NaturalOrderReadsNumbersAsNumbers) {
    using namespace std::string_literals;
    struct Case {
        std::string a, b;
        bool less;
    };
    const Case cases[] = {
        {"Level2.lvl", "Level10.lvl", true},
        {"Level10.lvl", "Level2.lvl", false},
        {"Level.lvl", "Level2.lvl", true},
        {"a", "a", false},
        {"a", "ab", true},
        {"castle.lvl", "Dungeon.lvl", true},  // letters regardless of case
        {"A.lvl", "a.lvl", true},             // equal so far: by the bytes
        {"a007.lvl", "a7.lvl", true},         // the same number: by the bytes
        {"a7.lvl", "a007.lvl", false},
        {"a007b", "a7c", true},  // the number ties, the letter after it decides
        {"x99999999999999999999999", "x100000000000000000000000", true},  // beyond any integer type
        {"1", "a", true},
        {"\xff", "\xfe", false},
    };
    for (const Case& c : cases) EXPECT_EQ(naturalLess(c.a, c.b), c.less) << c.a << " < " << c.b;

    std::vector<std::string> names{"Level10.lvl", "level3.lvl",  "Level2.lvl",
                                   "Level1.lvl",  "Level02.lvl", "Level.lvl"};
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return naturalLess(a, b); });
    EXPECT_EQ(names, (std::vector<std::string>{"Level.lvl", "Level1.lvl", "Level02.lvl", "Level2.lvl",
                                               "level3.lvl", "Level10.lvl"}));
}

TEST(FileNamesTest, ShownNamesAreDrawableAndFitTheirRow) {
    using namespace std::string_literals;
    struct Case {
        std::string name;
        std::size_t maxChars;
        std::string shown;
    };
    const Case cases[] = {
        {"Castle 2.lvl", 36, "Castle 2.lvl"},
        {"Ch\xc3\xa2teau.lvl", 36, "Ch?teau.lvl"},  // one mark per character, not per byte
        {"\xf0\x9f\x8f\xb0.lvl", 36, "?.lvl"},      // four bytes, one character
        {"Caf\xe9.lvl", 36, "Caf?.lvl"},            // Latin-1: not UTF-8
        {"a\xc3.lvl", 36, "a?.lvl"},                // a sequence cut short
        {"\xed\xa0\x80.lvl", 36, "???.lvl"},        // a surrogate is not UTF-8
        {"\xc0\xaf.lvl", 36, "??.lvl"},             // nor an overlong '/'
        {"tab\there\n.lvl"s, 36, "tab?here?.lvl"},  // control characters
        {"Level-0123456789-0123456789-0123456789.lvl", 20, "Level-012345...9.lvl"},
        {"Level-0123456789.lvl", 20, "Level-0123456789.lvl"},  // exactly full
        {"abcdefghijkl", 2, "abcd...l"},                       // too small a room is taken as 8
    };
    for (const Case& c : cases) {
        const std::string shown = shownFileName(c.name, c.maxChars);
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_LE(shown.size(), std::max<std::size_t>(c.maxChars, 8)) << c.name;
    }
}

}  // namespace
