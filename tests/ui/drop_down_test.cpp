/*
 * Drives a drop-down list in two ways: through the renderer's mouse dispatch and drawn pixels, and
 * by calling its click, scroll and choose methods directly. The step tables run against a single
 * list, so each row starts from the state the previous one left and their order matters. Rows are
 * counted from the header as row 0, which puts the first shown entry in row 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "gl_fixture.h"
#include "render/GHandler.h"
#include "ui/GDropDown.h"

namespace {

// Entries Left, Right, Up in 100 x 20 rows from (100, 100), registered in layer 0.
class DropDownTest : public GLFixture {
protected:
    // The base set-up resets the renderer, so registration comes after it. The list is a member
    // and therefore still alive when TearDown resets the renderer again.
    void SetUp() override {
        GLFixture::SetUp();
        list.position = {100.f, 100.f, 0.f};
        list.width = 100.f;
        list.height = 20.f;
        list.setColour(1.f, 0.f, 0.f, 1.f);
        for (const char* entry : {"Left", "Right", "Up"}) list.addOption(entry);
        gHandler.registerElement(&list, 0);
    }
    GDropDown list;
};

// Unfolded, the header covers y 100 to 120, Left 120 to 140, Right 140 to 160 and Up 160 to 180. A
// press at 145 gives (145 - 100) / 20 = row 2, hence Right; 179 is still row 3, hence Up. Folded,
// 165 lies outside the shape, so that press must change nothing.
TEST_F(DropDownTest, PressesUnfoldChooseByRowAndFold) {
    struct Step {
        const char* name;
        int y;
        bool pressed;
        bool open;
        const char* selected;
    };
    const Step steps[] = {
        {"first press unfolds", 110, true, true, ""},
        {"release changes nothing", 145, false, true, ""},
        {"row 2 chooses Right", 145, true, false, "Right"},
        {"folded: the entry rows are not there", 165, true, false, "Right"},
        {"unfold again", 119, true, true, "Right"},
        {"header press keeps the choice", 110, true, false, "Right"},
        {"unfold again", 105, true, true, "Right"},
        {"last row", 179, true, false, "Up"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        gHandler.handleMouseButton(150, s.y, false, s.pressed);
        EXPECT_EQ(list.open, s.open);
        EXPECT_EQ(list.getSelected(), s.selected);
    }
}

TEST_F(DropDownTest, TheBackgroundCoversEveryShownRow) {
    renderFrame();
    EXPECT_EQ(readPixel(190, 105), glm::u8vec4(255, 0, 0, 255));  // header, right of any text
    EXPECT_EQ(readPixel(190, 175), glm::u8vec4(0, 0, 0, 0));
    // Unfolding grows the shape from one row to four, 100 to 180, so 175 turns red while 185 keeps
    // the clear colour.
    gHandler.handleMouseButton(150, 110, false, true);
    renderFrame();
    EXPECT_EQ(readPixel(190, 175), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(readPixel(190, 185), glm::u8vec4(0, 0, 0, 0));
}

TEST_F(DropDownTest, RowsOfNoHeightOrBeyondTheEntriesChooseNothing) {
    list.open = true;
    // Called directly because a press this far down would not hit the shape. It works out as row
    // 45 of a list with three entries.
    list.onClickAt(gHandler, false, true, 150, 1000);  // below the last entry
    EXPECT_FALSE(list.open);
    EXPECT_EQ(list.getSelected(), "");
    // With no height, no row can be worked out from y; the press must still fold the list and
    // leave the choice alone.
    list.height = 0.f;
    list.open = true;
    list.onClickAt(gHandler, false, true, 150, 130);
    EXPECT_FALSE(list.open);
    EXPECT_EQ(list.getSelected(), "");
    GDropDown empty;
    empty.onClickAt(gHandler, true, true, 0, 0);
    empty.onClickAt(gHandler, true, true, 0, 60);
    EXPECT_FALSE(empty.open);
    EXPECT_EQ(empty.getSelected(), "");
}

}  // namespace

namespace {

// Ten entries E0..E9 in 100 x 20 rows from (100, 100), three shown at a time.
void fillScrolling(GDropDown& list) {
    list.position = {100.f, 100.f, 0.f};
    list.width = 100.f;
    list.height = 20.f;
    // Ten entries with three shown leave 10 - 3 = 7 as the highest firstShown, where scrolling
    // down has to stop.
    list.maxShownRows = 3;
    for (int i = 0; i < 10; ++i) list.addOption("E" + std::to_string(i));
}

// The entry chosen is the shown row plus firstShown. With firstShown 2, y 150 is row 2, the second
// shown, so index 1 + 2 = 3; with firstShown 7, y 175 is row 3, so 2 + 7 = 9. Folding keeps
// firstShown, which is why unfolding again starts at 2.
TEST(DropDownScrolling, TheUnfoldedWindowScrollsAndRowsChooseWhatTheyShow) {
    struct Step {
        const char* name;
        int scroll;  // scrollBy before the press
        int y;       // press, layer units; 0: no press
        bool open;   // after
        int chosen;  // selectedIndex after
        int first;   // firstShown after
    };
    const Step steps[] = {
        {"unfold", 0, 110, true, -1, 0},
        {"scroll past the top stays", -5, 0, true, -1, 0},
        {"scroll down two", 2, 0, true, -1, 2},
        {"the second shown row is E3", 0, 150, false, 3, 2},
        {"unfold again", 0, 110, true, 3, 2},
        {"scroll past the end stops at the last window", 100, 0, true, 3, 7},
        {"the last shown row is E9", 0, 175, false, 9, 7},
        {"unfold: the shape ends after three rows", 0, 105, true, 9, 7},
        {"below the window chooses nothing", 0, 185, false, 9, 7},
    };
    GDropDown list;
    fillScrolling(list);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        list.scrollBy(s.scroll);
        if (s.y) list.onClickAt(gHandler, false, true, 150, s.y);
        EXPECT_EQ(list.open, s.open);
        EXPECT_EQ(list.selectedIndex, s.chosen);
        EXPECT_EQ(list.firstShown, static_cast<std::size_t>(s.first));
        // Until something is chosen selectedIndex is -1 and there is no entry name to compare.
        if (s.chosen >= 0) {
            EXPECT_EQ(list.getSelected(), "E" + std::to_string(s.chosen));
        }
    }
}

TEST(DropDownScrolling, ChoosingBringsTheEntryIntoTheWindowAndNamesRepeatedEntries) {
    GDropDown list;
    fillScrolling(list);
    // The window moves only as far as needed: 8 becomes the last of three shown rows, so
    // firstShown is 8 - 2 = 6. Entry 1 then lies above the window and becomes its first row.
    list.choose(8);
    EXPECT_EQ(list.firstShown, 6u);
    list.choose(1);
    EXPECT_EQ(list.firstShown, 1u);
    list.choose(2);  // already shown: the window stays
    EXPECT_EQ(list.firstShown, 1u);
    list.choose(10);  // out of range: nothing
    EXPECT_EQ(list.selectedIndex, 2);

    GDropDown twice;
    twice.height = 20.f;
    for (const char* entry : {"Same", "Same"}) twice.addOption(entry);
    twice.open = true;
    // y 45 with rows of 20 is row 2, the second entry. Both names are equal, so only selectedIndex
    // can tell which was chosen.
    twice.onClickAt(gHandler, false, true, 0, 45);
    EXPECT_EQ(twice.getSelected(), "Same");
    EXPECT_EQ(twice.selectedIndex, 1);
}

TEST_F(DropDownTest, AScrollBarAndTheChosenRowShowWhenAsked) {
    // Two shown rows end the shape at y 160. The bar spans x 192 to 196, so 193 is on it and 197
    // is in the gap beside it.
    list.maxShownRows = 2;
    list.chosenRowColour = {0.f, 0.f, 1.f, 1.f};
    list.scrollBarColour = {0.f, 1.f, 0.f, 1.f};
    list.choose(1);  // Right, in the window of Left and Right
    list.open = true;
    renderFrame();
    EXPECT_EQ(readPixel(150, 125), glm::u8vec4(255, 0, 0, 255));  // Left's row: the background
    EXPECT_EQ(readPixel(150, 145), glm::u8vec4(0, 0, 255, 255));  // Right's row, marked
    // The bar, 4 units wide and 4 in from the right edge, covers two of three entries.
    EXPECT_EQ(readPixel(193, 125), glm::u8vec4(0, 255, 0, 255));
    EXPECT_EQ(readPixel(193, 145), glm::u8vec4(0, 255, 0, 255));
    EXPECT_EQ(readPixel(197, 125), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(readPixel(150, 165), glm::u8vec4(0, 0, 0, 0));  // no third row
}

}  // namespace
