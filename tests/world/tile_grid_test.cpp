/*
 * Checks a resized grid's starting tiles, its row-by-row storage and its handling of coordinates
 * outside it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <utility>

#include "world/LevelGeometry.h"
#include "world/TileGrid.h"

namespace {

TEST(TileGridTest, FreshGridIsFloorAndAccessOutsideItIsHarmless) {
    TileGrid grid;
    EXPECT_TRUE(grid.tiles.empty());
    grid.resize(3, 2);
    ASSERT_EQ(grid.tiles.size(), 6u);
    for (std::uint8_t tile : grid.tiles) EXPECT_EQ(tile, TileFloor);
    grid.setTile(2, 1, TileWin);
    EXPECT_EQ(grid.tiles[5], TileWin);
    // Checking only the flat index would not do: (3, 0) gives 3, which is cell (0, 1). The final
    // count catches such a stray write.
    const std::pair<int, int> outside[] = {{-1, 0},     {3, 0}, {0, -1}, {0, 2}, {INT_MAX, INT_MAX},
                                           {INT_MIN, 0}};
    for (auto [x, y] : outside) {
        grid.setTile(x, y, TileWall);
        EXPECT_EQ(grid.getTile(x, y), TileEmpty) << x << ", " << y;
    }
    EXPECT_EQ(std::count(grid.tiles.begin(), grid.tiles.end(), TileWall), 0);
}

}  // namespace
