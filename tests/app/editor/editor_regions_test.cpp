// Regions in a real editor: selecting by drag, copy, cut, paste and flip, each one undo
// step; the system clipboard's text; pasting over the level's edge; Escape.
#include <gmock/gmock.h>

#include <SFML/Window/Keyboard.hpp>
#include <memory>
#include <string>

#include "app/editor/editor_fixture.h"
#include "app/level/LevelRegion.h"
#include "app/level/LevelStore.h"
#include "ui/stand_in_clipboard.h"
#include "world/EHatman.h"
#include "world/EProjectile.h"
#include "world/world_fixture.h"

namespace {

using K = sf::Keyboard;
using testing::HasSubstr;

class EditorRegionsTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        auto standIn = std::make_unique<StandInClipboard>();
        systemClipboard = standIn.get();
        previous = clipboard.setBackend(std::move(standIn));
        playing->camera = {0.f, 0.f};
        playing->enter();
        // D switches from play to editing; the assertion stops the set-up if it did not.
        playing->onKey(K::D);
        ASSERT_TRUE(playing->editMode);
        // A 3 x 2 block at cells (2, 2) to (4, 3), not the same from left to right, with a
        // Hatman on (2, 3), a stink cloud on (4, 2) and the player on (3, 2).
        paintRow(2, 2, 3, TileWall);
        paintRow(3, 2, 2, TileSpike);
        paintRow(3, 4, 4, TileWin);
        spawn<EHatman>(centre({2, 3}));
        // Off the cell's centre on purpose: a copy has to keep the place within the cell, and a
        // flip has to mirror it.
        spawn<EProjectile>(centre({4, 2}) + glm::vec2(3.f, -5.f));
        // The player stands inside the block, so copy, cut and paste over it show whether she is
        // wrongly taken along.
        playing->movePlayer(centre({3, 2}));
    }
    void TearDown() override {
        // Releases the button even if a test stopped in the middle of a drag, so the next one does
        // not start with it held.
        mouseButton(false, false);
        clipboard.setBackend(std::move(previous));
        WorldTest::TearDown();
    }

    static glm::vec2 centre(glm::ivec2 cell) { return (glm::vec2(cell) + 0.5f) * TileSize; }
    // The cursor over a cell's middle, as the editor shows the world now.
    void cursorOn(glm::ivec2 cell) {
        // The window position is worked out at the time of the call, so a camera moved afterwards
        // leaves the cursor over another cell.
        const glm::vec2 at = playing->editor.view().toWindow(centre(cell));
        gHandler.setMousePosition(static_cast<int>(at.x), static_cast<int>(at.y));
    }
    void frame() { playing->step(Step, {}); }
    // The first flag is Control and the second Shift, so this is Ctrl with the key.
    void chord(int code) {
        playing->onKeyPress(code, {true, false});
        frame();
    }
    void key(int code) {
        playing->onKeyPress(code, {});
        frame();
    }
    // A left-button drag from one cell to another, a frame on each, released.
    void drag(glm::ivec2 from, glm::ivec2 to) {
        // Press, move and release each get their own frame, so the editor sees them as separate
        // steps. With from equal to to, the same sequence makes a click.
        cursorOn(from);
        mouseButton(false, true);
        frame();
        cursorOn(to);
        frame();
        mouseButton(false, false);
        frame();
    }
    void click(glm::ivec2 cell) { drag(cell, cell); }
    void select(glm::ivec2 from, glm::ivec2 to) {
        key(K::E);
        drag(from, to);
    }
    // Reads the level in the form a save uses, with the player apart from the other entities. Of
    // each record only type and position are kept, in record order, which the tests rely on: the
    // block's Hatman and cloud are 0 and 1, pasted entities follow.
    LevelState level() const {
        const LevelFile file = levelOf(*playing);
        LevelState state{file.tiles, file.player, {}, {}};
        for (const LevelRecord& r : file.records) state.others.push_back({r.typeId, r.position});
        return state;
    }
    std::uint8_t tile(int x, int y) const { return playing->tileMap.getTile(x, y); }
    std::string message() const { return playing->editor.status.messageText(); }
    const RegionState& regions() const { return playing->editor.regionState(); }

    StandInClipboard* systemClipboard = nullptr;
    // The backend that was in place before the test, held here until TearDown gives it back.
    std::unique_ptr<ClipboardBackend> previous;
};

TEST_F(EditorRegionsTest, DragSelectsAndCopyPutsTheRegionOnTheClipboard) {
    // Dragged up and left: the corners may come in either order.
    key(K::E);
    cursorOn({4, 3});
    mouseButton(false, true);
    frame();
    cursorOn({2, 2});
    frame();
    EXPECT_EQ(message(), "3 x 2 cells") << "the size shows while dragging";
    mouseButton(false, false);
    frame();
    // Both end cells count: columns 2 to 4 make 3 and rows 2 to 3 make 2. The minimum is the upper
    // left corner although the drag began at the lower right.
    EXPECT_EQ(regions().selection.min, glm::ivec2(2, 2));
    EXPECT_EQ(regions().selection.size(), glm::ivec2(3, 2));
    EXPECT_THAT(message(), HasSubstr("Selected 3 x 2 cells"));
    EXPECT_EQ(tile(2, 2), TileWall) << "the select tool paints nothing";

    chord(K::C);
    EXPECT_EQ(message(), "Copied 3 x 2 cells and 2 entities") << "the player is never carried";
    // Entity positions are in pixels from the region's upper left corner. With 16-pixel cells the
    // cloud, two columns in, is at 2.5 * 16 + 3 = 43 across and 8 - 5 = 3 down; the Hatman, one
    // row down, is at 8, 24.
    EXPECT_EQ(systemClipboard->contents,
              "Quelvarde level region 1\nsize 3 2\n##.\n^.*\nHatman 8 24\nStink 43 3\nend\n");
}

TEST_F(EditorRegionsTest, CopyPasteCutAndFlipAreEachOneUndoStep) {
    struct Case {
        const char* name;
        std::function<void()> edit;
        const char* undone;           // what the undo says
        std::function<void()> check;  // the level after the edit
    };
    const Case cases[] = {
        {"paste at the cursor",
         [this] {
             select({2, 2}, {4, 3});
             chord(K::C);
             cursorOn({10, 5});
             chord(K::V);
             EXPECT_TRUE(regions().pasting);
             frame();
             EXPECT_TRUE(playing->editor.regions.overlay.previewShown);
             // The cell under the cursor becomes the region's upper left corner.
             EXPECT_EQ(playing->editor.regions.overlay.previewCorner, glm::ivec2(10, 5));
             click({10, 5});
             EXPECT_FALSE(regions().pasting);
             EXPECT_EQ(message(), "Pasted 3 x 2 cells");
         },
         "Undid: paste of 3 x 2 cells",
         [this] {
             EXPECT_EQ(tile(10, 5), TileWall);
             EXPECT_EQ(tile(11, 5), TileWall);
             EXPECT_EQ(tile(12, 5), TileEmpty);
             EXPECT_EQ(tile(10, 6), TileSpike);
             EXPECT_EQ(tile(12, 6), TileWin);
             const LevelState now = level();
             ASSERT_EQ(now.others.size(), 4u) << "a Hatman and a stink cloud more, no second player";
             // The Hatman was one row below the region's corner, so with the corner at (10, 5) it
             // lands on (10, 6).
             EXPECT_EQ(now.others[2], std::make_pair(int(TypeHatman), centre({10, 6})));
             EXPECT_EQ(now.others[3],
                       std::make_pair(int(TypeProjectile), centre({12, 5}) + glm::vec2(3.f, -5.f)));
             EXPECT_EQ(tile(2, 2), TileWall) << "the source stays";
         }},
        {"cut",
         [this] {
             select({2, 2}, {4, 3});
             chord(K::X);
             EXPECT_EQ(message(), "Cut 3 x 2 cells and 2 entities");
         },
         "Undid: cut of 3 x 2 cells",
         [this] {
             for (int y : {2, 3})
                 for (int x : {2, 3, 4}) EXPECT_EQ(tile(x, y), TileEmpty) << x << ", " << y;
             EXPECT_TRUE(level().others.empty());
             EXPECT_EQ(player->position, centre({3, 2})) << "the player stays";
         }},
        {"flip of the selection",
         [this] {
             select({2, 2}, {4, 3});
             key(K::F);
             EXPECT_EQ(message(), "Flipped 3 x 2 cells");
         },
         "Undid: flip of 3 x 2 cells",
         [this] {
             // Within columns 2 to 4 a tile in column x moves to 6 - x, so the upper row "##."
             // becomes ".##" and the lower "^.*" becomes "*.^".
             EXPECT_EQ(tile(2, 2), TileEmpty);
             EXPECT_EQ(tile(3, 2), TileWall);
             EXPECT_EQ(tile(4, 2), TileWall);
             EXPECT_EQ(tile(2, 3), TileWin);
             EXPECT_EQ(tile(4, 3), TileSpike);
             const LevelState now = level();
             ASSERT_EQ(now.others.size(), 2u);
             EXPECT_EQ(now.others[0], std::make_pair(int(TypeHatman), centre({4, 3})));
             // The offset within the cell is mirrored across only: 3 to the right of the centre
             // becomes 3 to the left, and 5 above stays 5 above.
             EXPECT_EQ(now.others[1],
                       std::make_pair(int(TypeProjectile), centre({2, 2}) + glm::vec2(-3.f, -5.f)));
         }},
        {"flip of the paste before it is placed",
         [this] {
             select({2, 2}, {4, 3});
             chord(K::C);
             chord(K::V);
             // With a paste pending, F turns the carried region and not the selection. The flip
             // adds no undo step of its own, so the placed paste is still the single step counted
             // below.
             key(K::F);
             click({20, 10});
         },
         "Undid: paste of 3 x 2 cells",
         [this] {
             EXPECT_EQ(tile(20, 10), TileEmpty);
             EXPECT_EQ(tile(22, 10), TileWall);
             EXPECT_EQ(tile(20, 11), TileWin);
             EXPECT_EQ(level().others[2], std::make_pair(int(TypeHatman), centre({22, 11})));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelState before = level();
        const std::size_t steps = playing->editor.session.history.undoSteps();
        c.edit();
        c.check();
        // Counted against the number before the edit, so a case may copy, select and flip on the
        // way but must add exactly one step.
        EXPECT_EQ(playing->editor.session.history.undoSteps(), steps + 1);
        const LevelState after = level();
        chord(K::Z);
        EXPECT_EQ(message(), c.undone);
        EXPECT_TRUE(level() == before);
        chord(K::Y);
        EXPECT_TRUE(level() == after);
        // Undone once more after the redo, so the next case finds the block as SetUp made it; the
        // selection or paste left over is dropped as well.
        chord(K::Z);
        playing->editor.cancelRegion();
    }
}

TEST_F(EditorRegionsTest, TheClickThatPlacesAPastePaintsNothing) {
    select({2, 2}, {3, 2});
    chord(K::C);
    key(K::B);  // the pencil, with the Floor brush
    chord(K::V);
    cursorOn({30, 8});
    mouseButton(false, true);
    frame();
    // The paste covers columns 30 and 31 only, so column 33, on the way to 34, would turn to Floor
    // if the held button reached the pencil.
    cursorOn({34, 8});  // dragged on while held
    frame();
    mouseButton(false, false);
    frame();
    EXPECT_EQ(tile(30, 8), TileWall);
    EXPECT_EQ(tile(31, 8), TileWall);
    EXPECT_EQ(tile(33, 8), TileEmpty) << "the held click painted";
    drag({33, 8}, {34, 8});
    EXPECT_EQ(tile(33, 8), TileFloor) << "the next press paints again";
}

TEST_F(EditorRegionsTest, APasteOverTheEdgePlacesWhatFallsInside) {
    select({2, 2}, {4, 3});
    chord(K::C);
    // The region's Hatman is in its left column, its stink cloud in the right one.
    playing->camera = {LevelWidth - 200.f, 0.f};
    frame();
    chord(K::V);
    // With the corner on the last column but one, the region's third column falls outside: one
    // cell in each of two rows, and the cloud standing there.
    click({static_cast<int>(LevelColumns) - 2, 20});
    EXPECT_EQ(message(), "Pasted 3 x 2 cells (2 cells and 1 entity outside the level left out)");
    EXPECT_EQ(tile(LevelColumns - 2, 20), TileWall);
    EXPECT_EQ(tile(LevelColumns - 1, 20), TileWall);
    EXPECT_EQ(tile(LevelColumns - 2, 21), TileSpike);
    const LevelState now = level();
    ASSERT_EQ(now.others.size(), 3u);
    EXPECT_EQ(now.others[2].first, TypeHatman);

    // Wholly outside: nothing, and the paste waits for a click inside.
    chord(K::V);
    playing->camera = {LevelWidth - 100.f, 0.f};
    // The corner is past the last column, LevelColumns - 1, so no column of the region is inside.
    click({static_cast<int>(LevelColumns) + 1, 20});
    EXPECT_EQ(message(), "Outside the level: nothing pasted");
    EXPECT_TRUE(regions().pasting);
    EXPECT_EQ(level().others.size(), 3u);
}

TEST_F(EditorRegionsTest, PasteTakesARegionFromTheClipboardAndIgnoresOtherText) {
    // As another running game would leave it.
    systemClipboard->contents = "Quelvarde level region 1\r\nsize 2 1\r\n*=\r\nHatman 16 8\r\nend\r\n";
    chord(K::V);
    click({40, 4});
    EXPECT_EQ(tile(40, 4), TileWin);
    EXPECT_EQ(tile(41, 4), TileFloor);
    EXPECT_EQ(level().others.back(), std::make_pair(int(TypeHatman), centre({40, 4}) + glm::vec2(8.f, 0.f)));

    struct Case {
        const char* name;
        std::string text;
        bool copiedBefore;
        std::string says;
    };
    // The case with a copy comes last, because a copy made earlier would give the other cases
    // something to fall back on.
    const Case cases[] = {
        {"an empty clipboard", "", false, "The clipboard holds no level region"},
        {"someone's text", "Dear Jane,\n", false, "The clipboard holds no level region"},
        {"a cut-off region", "Quelvarde level region 1\nsize 2 1\n*=\n", false,
         "The clipboard holds no level region (line 4: cut off before \"end\")"},
        {"someone's text after a copy", "Dear Jane,\n", true,
         "The clipboard holds no level region; pasting the last copy, 3 x 2 cells"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.copiedBefore) {
            select({2, 2}, {4, 3});
            chord(K::C);
        }
        // Set after the copy, which puts its own text on the clipboard.
        systemClipboard->contents = c.text;
        chord(K::V);
        EXPECT_THAT(message(), HasSubstr(c.says));
        EXPECT_EQ(regions().pasting, c.copiedBefore);
        // Refused text leaves the earlier region of 2 columns in place, though no longer pending;
        // falling back on the copy replaces it with one of 3.
        EXPECT_EQ(regions().paste.columns, c.copiedBefore ? 3u : 2u);
    }
}

TEST_F(EditorRegionsTest, EscapeDropsThePasteThenTheSelectionThenPauses) {
    select({2, 2}, {4, 3});
    chord(K::C);
    chord(K::V);
    key(K::Escape);
    EXPECT_FALSE(regions().pasting);
    EXPECT_EQ(message(), "Paste cancelled");
    // Each Escape undoes one thing: cancelling the paste leaves the selection, and dropping the
    // selection does not yet pause.
    EXPECT_FALSE(regions().selection.empty());
    key(K::Escape);
    EXPECT_TRUE(regions().selection.empty());
    EXPECT_FALSE(playing->paused);
    key(K::Escape);
    EXPECT_TRUE(playing->paused) << "with nothing pending Escape pauses, as before";
    EXPECT_FALSE(playing->quitRequested);
}

TEST_F(EditorRegionsTest, WithoutASelectionCopyCutAndFlipSaySo) {
    const LevelState before = level();
    for (int code : {K::C, K::X}) {
        chord(code);
        EXPECT_EQ(message(), "Nothing selected: drag with the select tool (E)");
    }
    key(K::F);
    EXPECT_EQ(message(), "Nothing to flip: select cells or paste first");
    EXPECT_TRUE(level() == before);
    // A refused command must not leave an empty undo step. The block painted in SetUp is not in
    // the history either, so nothing can be undone here.
    EXPECT_FALSE(playing->editor.session.history.canUndo());
}

}  // namespace
