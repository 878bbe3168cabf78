#include <gtest/gtest.h>

#include "gl_fixture.h"
#include "render/GHandler.h"
#include "ui/GDropDown.h"

namespace {

// Entries Left, Right, Up in 100 x 20 rows from (100, 100), registered in layer 0.
class DropDownTest : public GLFixture {
protected:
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
    gHandler.handleMouseButton(150, 110, false, true);
    renderFrame();
    EXPECT_EQ(readPixel(190, 175), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(readPixel(190, 185), glm::u8vec4(0, 0, 0, 0));
}

TEST_F(DropDownTest, RowsOfNoHeightOrBeyondTheEntriesChooseNothing) {
    list.open = true;
    list.onClickAt(gHandler, false, true, 150, 1000);  // below the last entry
    EXPECT_FALSE(list.open);
    EXPECT_EQ(list.getSelected(), "");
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
