/*
 * Checks which way a spike points, judged by its neighbouring tiles, on small grids written as
 * text. The single-cell cases call spikeFacing directly, while the last test keeps one
 * SpikeFacings across edits and asks it to update after each batch. Both get their grid from
 * gridOf, where the first string is the top row and x counts characters.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "world/LevelGeometry.h"
#include "world/SpikeFacing.h"

namespace {

// A grid from rows of characters: '.' empty, '=' Floor, '#' Wall, '^' Spike, '*' Win.
TileGrid gridOf(const std::vector<std::string>& rows) {
    TileGrid grid;
    // The first row sets the width, so the list must not be empty. Rows should be equally long: a
    // resized grid starts as Floor, so cells missing from a short row would count as floor.
    grid.resize(static_cast<std::uint32_t>(rows.front().size()), static_cast<std::uint32_t>(rows.size()));
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            const char c = rows[y][x];
            const std::uint8_t kind = c == '='   ? TileFloor
                                      : c == '#' ? TileWall
                                      : c == '^' ? TileSpike
                                      : c == '*' ? TileWin
                                                 : TileEmpty;
            grid.setTile(static_cast<int>(x), static_cast<int>(y), kind);
        }
    return grid;
}

// The spike in the middle cell of a 3 x 3 neighbourhood.
TEST(SpikeFacing, PointsAwayFromTheSolidTileItIsFixedTo) {
    // Together the cases fix an order of support: below, above, left, then right. A spike with
    // none of these points Up, and other spikes, the flag and diagonal tiles do not count as
    // support.
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        SpikeFacing facing;
    } cases[] = {
        {"on a floor", {"...", ".^.", "==="}, SpikeFacing::Up},
        {"on a wall's top", {"...", ".^.", ".#."}, SpikeFacing::Up},
        {"under a ceiling", {"###", ".^.", "..."}, SpikeFacing::Down},
        {"under a floor tile", {".=.", ".^.", "..."}, SpikeFacing::Down},
        {"off a wall on the left", {"#..", "#^.", "#.."}, SpikeFacing::Right},
        {"off a wall on the right", {"..#", ".^#", "..#"}, SpikeFacing::Left},
        {"floor and ceiling: the floor holds it", {"###", ".^.", "==="}, SpikeFacing::Up},
        {"ceiling and a wall: the ceiling", {"###", "#^.", "..."}, SpikeFacing::Down},
        {"walls on both sides: the left", {"...", "#^#", "..."}, SpikeFacing::Right},
        {"on another spike", {"...", ".^.", ".^."}, SpikeFacing::Up},
        {"beside the flag only", {"...", "*^*", ".*."}, SpikeFacing::Up},
        {"in the air", {"...", ".^.", "..."}, SpikeFacing::Up},
        {"diagonal neighbours do not hold it", {"#.#", ".^.", "#.#"}, SpikeFacing::Up},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(spikeFacing(gridOf(c.rows), 1, 1), c.facing);
    }
}

TEST(SpikeFacing, TheGridsEdgeHoldsNothing) {
    // Each corner spike has only empty cells beside it inside the grid. If the outside counted as
    // solid, the two top corners would turn Down.
    const TileGrid grid = gridOf({"^.^", "...", "^.^"});
    for (const auto& [x, y] : {std::pair{0, 0}, {2, 0}, {0, 2}, {2, 2}})
        EXPECT_EQ(spikeFacing(grid, x, y), SpikeFacing::Up) << x << ", " << y;
}

// The facings follow edits: worked out again when a tile changed, and only then.
TEST(SpikeFacing, WholeGridFacingsFollowTheTiles) {
    TileGrid grid = gridOf({"####", "^^..", "....", "..^^", "===="});
    SpikeFacings facings;
    EXPECT_TRUE(facings.update(grid));
    EXPECT_FALSE(facings.update(grid));
    // Facings are stored row by row, so (3, 3) in this grid of 4 columns is entry 15.
    const auto at = [&](int x, int y) { return facings.at(static_cast<std::size_t>(y) * grid.columns + x); };
    EXPECT_EQ(at(0, 1), SpikeFacing::Down);
    EXPECT_EQ(at(1, 1), SpikeFacing::Down);
    EXPECT_EQ(at(2, 3), SpikeFacing::Up);
    EXPECT_EQ(at(3, 3), SpikeFacing::Up);
    EXPECT_EQ(at(2, 0), SpikeFacing::Up) << "a wall cell has no facing of its own";

    // The cell to its left is a spike, which gives no support, so (1, 1) falls back to Up.
    grid.setTile(1, 0, TileEmpty);  // the ceiling over the second spike goes
    EXPECT_TRUE(facings.update(grid));
    EXPECT_EQ(at(1, 1), SpikeFacing::Up);
    // Both edits come before a single update. The new wall is only diagonal to (2, 3), which keeps
    // its floor.
    grid.setTile(3, 4, TileEmpty);  // the floor under the last one goes and a wall is built over it
    grid.setTile(3, 2, TileWall);
    EXPECT_TRUE(facings.update(grid));
    EXPECT_EQ(at(3, 3), SpikeFacing::Down);
    EXPECT_EQ(at(2, 3), SpikeFacing::Up) << "its neighbour still stands on the floor";
}

}  // namespace
