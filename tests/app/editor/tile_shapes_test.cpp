// The fill and rectangle algorithms on small grids drawn as pictures: '.' empty, 'f' floor,
// 'w' wall, 's' spike, 'x' win. Every case also checks that the changes list each changed
// cell once with its kinds before and after, so that undo and redo restore the grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "app/editor/TileShapes.h"
#include "world/LevelGeometry.h"

namespace {

using Picture = std::vector<std::string>;

// A letter's index is its tile number: 's' stands at 2, which is TileSpike. gridOf searches this
// array and pictureOf indexes it, so the order has to follow the tile numbers, or the pictures
// would disagree with the kinds that the cases name.
constexpr char Kinds[] = "fwsx";

// The first row sets the width, so a picture needs at least one row, and rows of equal length.
TileGrid gridOf(const Picture& picture) {
    TileGrid grid;
    grid.resize(static_cast<std::uint32_t>(picture.front().size()),
                static_cast<std::uint32_t>(picture.size()));
    for (std::size_t y = 0; y < picture.size(); ++y)
        for (std::size_t x = 0; x < picture[y].size(); ++x) {
            // strchr answers null for a letter that is not in Kinds, so a mistyped letter becomes
            // an empty cell without any error.
            const char* kind = picture[y][x] == '.' ? nullptr : std::strchr(Kinds, picture[y][x]);
            const std::uint8_t tile =
                kind ? static_cast<std::uint8_t>(kind - Kinds) : std::uint8_t{TileEmpty};
            // Empty cells are written too, so the grid does not depend on what resize leaves in
            // it.
            grid.setTile(static_cast<int>(x), static_cast<int>(y), tile);
        }
    return grid;
}

// Cells start as '.' and only a kind below TileKindCount overwrites one, so empty cells stay dots.
Picture pictureOf(const TileGrid& grid) {
    Picture picture(grid.rows, std::string(grid.columns, '.'));
    for (std::uint32_t y = 0; y < grid.rows; ++y)
        for (std::uint32_t x = 0; x < grid.columns; ++x) {
            const std::uint8_t kind = grid.getTile(static_cast<int>(x), static_cast<int>(y));
            if (kind < TileKindCount) picture[y][x] = Kinds[kind];
        }
    return picture;
}

// The changes name each cell that differs once, with its kinds before and after, and no other.
void expectChangesBetween(const TileGrid& before, const TileGrid& after,
                          const std::vector<TileChange>& changes) {
    std::set<std::uint32_t> seen;
    for (const TileChange& change : changes) {
        // The number indexes both grids below, so a bad one must stop here. ASSERT returns from
        // this helper only; the calling test goes on.
        ASSERT_LT(change.cell, before.tiles.size());
        EXPECT_TRUE(seen.insert(change.cell).second) << "cell " << change.cell << " twice";
        EXPECT_EQ(change.before, before.tiles[change.cell]) << "cell " << change.cell;
        EXPECT_EQ(change.after, after.tiles[change.cell]) << "cell " << change.cell;
        EXPECT_NE(change.before, change.after) << "cell " << change.cell;
    }
    // The listed cells were checked above to differ, so when as many are listed as differ, none is
    // missing. One index runs over both grids, which must therefore have the same size.
    std::size_t differing = 0;
    for (std::size_t i = 0; i < before.tiles.size(); ++i) differing += before.tiles[i] != after.tiles[i];
    EXPECT_EQ(seen.size(), differing);
}

TEST(TileShapesTest, FillTakesTheFourNeighbourAreaOfTheClickedKind) {
    struct Case {
        const char* name;
        Picture before;
        glm::ivec2 start;
        std::uint8_t kind;
        Picture after;
    };
    // Starts are {x, y}. In the diagonal case (0, 0) reaches four cells, while the empty cell (2,
    // 2) touches (1, 1) only at a corner and stays. The eraser case clears eight connected walls.
    // The last three cases change nothing, so their list must be empty.
    const Case cases[] = {
        {"pocket walled in",
         {"......", ".wwww.", ".w..w.", ".w..w.", ".wwww."},
         {2, 2},
         TileSpike,
         {"......", ".wwww.", ".wssw.", ".wssw.", ".wwww."}},
        {"bounded by the level's edges, not through a diagonal",
         {"..w.", "..w.", "ww.w", "...."},
         {0, 0},
         TileWall,
         {"www.", "www.", "ww.w", "...."}},
        {"comb reached up and down from one tooth",
         {"........", ".w.w.w.w", ".w.w.w.w", ".w.w.w..", "........"},
         {2, 2},
         TileFloor,
         {"ffffffff", "fwfwfwfw", "fwfwfwfw", "fwfwfwff", "ffffffff"}},
        {"eraser fill of a wall run, the spike beside kept",
         {"wwws", "w..s", "wwww"},
         {1, 0},
         TileEmpty,
         {"...s", "...s", "...."}},
        {"a single cell", {"sws", "wsw"}, {1, 0}, TileWin, {"sxs", "wsw"}},
        {"the kind already there", {"ww..", "ww.."}, {0, 1}, TileWall, {"ww..", "ww.."}},
        {"outside the grid", {"..", ".."}, {2, 0}, TileWall, {"..", ".."}},
        {"left of the grid", {"..", ".."}, {-1, 1}, TileWall, {"..", ".."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TileGrid grid = gridOf(c.before);
        // fillArea changes the grid in place, so the kinds before are checked against this copy.
        const TileGrid before = grid;
        std::vector<TileChange> changes;
        fillArea(grid, c.start, c.kind, changes);
        EXPECT_EQ(pictureOf(grid), c.after);
        expectChangesBetween(before, grid, changes);
    }
}

TEST(TileShapesTest, FillOfTheWholeEmptyLevelChangesEveryCellOnce) {
    TileGrid grid;
    grid.resize(LevelColumns, LevelRows);
    std::fill(grid.tiles.begin(), grid.tiles.end(), std::uint8_t{TileEmpty});
    const TileGrid before = grid;
    std::vector<TileChange> changes;
    fillArea(grid, {200, 40}, TileWall, changes);
    // With this size, the check below that no cell is listed twice means that the list covers the
    // whole level.
    EXPECT_EQ(changes.size(), LevelCells);
    EXPECT_EQ(std::count(grid.tiles.begin(), grid.tiles.end(), std::uint8_t{TileWall}),
              static_cast<std::ptrdiff_t>(LevelCells));
    expectChangesBetween(before, grid, changes);
}

TEST(TileShapesTest, RectangleLaysItsCellsClippedToTheGrid) {
    struct Case {
        const char* name;
        glm::ivec2 from, to;
        bool hollow;
        Picture after;  // over "......" x 4 with a floor cell at (2, 2)
    };
    // Both corners belong to the rectangle: {1, 1} to {3, 2} lays 3 x 2 cells. Clipping must not
    // move a hollow rectangle's sides: from {-2, -2} to {2, 2} only column 2 and row 2 are on the
    // grid, and no wall appears along the grid's own top or left edge.
    const Case cases[] = {
        {"filled", {1, 1}, {3, 2}, false, {"......", ".www..", ".www..", "......"}},
        {"filled, corners reversed", {3, 2}, {1, 1}, false, {"......", ".www..", ".www..", "......"}},
        {"one cell", {5, 3}, {5, 3}, true, {"......", "......", "..f...", ".....w"}},
        {"hollow keeps the inside", {1, 0}, {4, 3}, true, {".wwww.", ".w..w.", ".wf.w.", ".wwww."}},
        {"hollow two wide is solid", {2, 1}, {3, 3}, true, {"......", "..ww..", "..ww..", "..ww.."}},
        {"clipped at the top left", {-2, -1}, {1, 1}, false, {"ww....", "ww....", "..f...", "......"}},
        {"clipped at the bottom right", {4, 2}, {9, 9}, false, {"......", "......", "..f.ww", "....ww"}},
        {"hollow, sides outside not drawn", {-2, -2}, {2, 2}, true, {"..w...", "..w...", "www...", "......"}},
        {"hollow around the whole grid", {-1, -1}, {6, 4}, true, {"......", "......", "..f...", "......"}},
        {"wholly outside", {7, 0}, {9, 3}, false, {"......", "......", "..f...", "......"}},
        {"wholly above", {0, -5}, {5, -1}, false, {"......", "......", "..f...", "......"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TileGrid grid = gridOf({"......", "......", "..f...", "......"});
        const TileGrid before = grid;
        std::vector<TileChange> changes;
        // The corners may come in any order; the reversed case expects the same cells as the
        // first.
        drawRectangle(grid, CellRect::spanning(c.from, c.to), c.hollow, TileWall, changes);
        EXPECT_EQ(pictureOf(grid), c.after);
        expectChangesBetween(before, grid, changes);
    }
}

TEST(TileShapesTest, RectangleLeavesOutCellsOfItsKindAndErases) {
    TileGrid grid = gridOf({"wwss", "w.s.", "...."});
    const TileGrid before = grid;
    std::vector<TileChange> changes;
    // Six cells are covered, but (2, 0) and (2, 1) are spikes already, so four changes remain.
    drawRectangle(grid, CellRect::spanning({0, 0}, {2, 1}), false, TileSpike, changes);
    EXPECT_EQ(pictureOf(grid), (Picture{"ssss", "sss.", "...."}));
    EXPECT_EQ(changes.size(), 4u);
    expectChangesBetween(before, grid, changes);

    const TileGrid spikes = grid;
    // Without this the first rectangle's changes would be compared with the second one's grids.
    changes.clear();
    drawRectangle(grid, CellRect::spanning({1, 0}, {3, 2}), false, TileEmpty, changes);
    EXPECT_EQ(pictureOf(grid), (Picture{"s...", "s...", "...."}));
    expectChangesBetween(spikes, grid, changes);
}

}  // namespace
