#include <algorithm>
#include <climits>
#include <vector>

#include "scene/GTileMap.h"
#include "ui/batch_capture.h"
#include "world/LevelGeometry.h"

namespace {

class TileMapTest : public BatchCapture {
protected:
    // Tile sprites of slot 0 (counted as bound), told apart by their layer: kind + 10.
    static void giveSprites(GTileMap& map, int count) {
        for (int kind = 0; kind < count; ++kind) {
            GSprite sprite;
            sprite.texSlot = 0;
            sprite.height = 16.f;
            sprite.width = 16.f;
            sprite.uvMin = {0.5f, 0.f, kind + 10.f};
            sprite.uvMax = {1.5f, 1.f, kind + 10.f};
            map.tileSprites.push_back(sprite);
        }
    }

    struct Run {
        int kind;
        float x, y, width, uLeft, uRight;
        bool operator==(const Run& o) const {
            return kind == o.kind && x == o.x && y == o.y && width == o.width && uLeft == o.uLeft &&
                   uRight == o.uRight;
        }
    };

    // The quads drawn, from the two triangles of each.
    static std::vector<Run> runs() {
        std::vector<Run> out;
        for (std::size_t q = 0; q + 1 < gHandler.batch().triangles().size(); q += 2) {
            const Vertex* t = gHandler.batch().triangles()[q].v;  // (w,0) (0,0) (0,h)
            out.push_back({static_cast<int>(t[0].texCoord.z) - 10, t[1].position.x, t[1].position.y,
                           t[0].position.x - t[1].position.x, t[1].texCoord.x, t[0].texCoord.x});
        }
        return out;
    }

    static void setRow(TileGrid& grid, int row, const std::vector<int>& kinds) {
        for (std::size_t x = 0; x < kinds.size(); ++x)
            grid.setTile(static_cast<int>(x), row, static_cast<std::uint8_t>(kinds[x]));
    }
};

TEST_F(TileMapTest, EqualNeighboursOfARowAreOneRepeatingQuad) {
    TileGrid grid;
    GTileMap map(grid);
    grid.resize(7, 2);
    giveSprites(map, 4);
    setRow(grid, 0, {0, 0, 0, 1, 1, 255, 0});
    setRow(grid, 1, {0, 1, 1, 1, 1, 1, 1});
    map.draw(gHandler);
    const std::vector<Run> want = {
        {0, 0, 0, 48, 0.5f, 3.5f},   {1, 48, 0, 32, 0.5f, 2.5f},
        {0, 96, 0, 16, 0.5f, 1.5f},  {0, 0, 16, 16, 0.5f, 1.5f},  // rows never share a run
        {1, 16, 16, 96, 0.5f, 6.5f},                              // the run that ends the row
    };
    EXPECT_EQ(runs(), want);
    EXPECT_EQ(gHandler.batch().translation(), glm::vec3(0.f));
}

// A touched checkpoint shows its raised flag: the cells named, while they hold the kind
// named, are runs of the variant's own look; the rest of the row merges as before.
TEST_F(TileMapTest, VariantCellsAreRunsOfTheirOwnLook) {
    TileGrid grid;
    GTileMap map(grid);
    grid.resize(7, 2);
    giveSprites(map, 5);
    map.variantSprite.copyFrom(map.tileSprites[0]);
    map.variantSprite.uvMin.z = map.variantSprite.uvMax.z = 30.f;  // drawn as "kind" 20
    setRow(grid, 0, {4, 4, 4, 0, 4, 4, 255});
    setRow(grid, 1, {4, 4, 4, 4, 4, 4, 4});
    // Out of order, one holding another kind, one twice, one outside the grid.
    map.showVariant({{4, 0}, {1, 0}, {3, 0}, {1, 0}, {9, 0}, {5, 1}}, TileCheckpoint);
    map.draw(gHandler);
    const std::vector<Run> want = {
        {4, 0, 0, 16, 0.5f, 1.5f},  {20, 16, 0, 16, 0.5f, 1.5f},  {4, 32, 0, 16, 0.5f, 1.5f},
        {0, 48, 0, 16, 0.5f, 1.5f}, {20, 64, 0, 16, 0.5f, 1.5f},  {4, 80, 0, 16, 0.5f, 1.5f},
        {4, 0, 16, 80, 0.5f, 5.5f}, {20, 80, 16, 16, 0.5f, 1.5f}, {4, 96, 16, 16, 0.5f, 1.5f},
    };
    EXPECT_EQ(runs(), want);

    reset();
    map.showVariant({}, TileCheckpoint);  // the level starts again: every flag down
    map.draw(gHandler);
    EXPECT_EQ(runs(), (std::vector<Run>{{4, 0, 0, 48, 0.5f, 3.5f},
                                        {0, 48, 0, 16, 0.5f, 1.5f},
                                        {4, 64, 0, 32, 0.5f, 2.5f},
                                        {4, 0, 16, 112, 0.5f, 7.5f}}));
}

TEST_F(TileMapTest, UndrawableKindsDrawNothingButStillEndRuns) {
    TileGrid grid;
    GTileMap map(grid);
    grid.resize(6, 1);
    giveSprites(map, 4);
    setRow(grid, 0, {2, 9, 2, 5, 254, 2});  // 5 has no sprite, 9 and 254 are never drawn
    map.draw(gHandler);
    const std::vector<Run> want = {
        {2, 0, 0, 16, 0.5f, 1.5f}, {2, 32, 0, 16, 0.5f, 1.5f}, {2, 80, 0, 16, 0.5f, 1.5f}};
    EXPECT_EQ(runs(), want);
}

// Spikes point away from what holds them: the art as it is on a floor, upside down under a
// ceiling, a quarter turn off a wall; a change of facing ends a run like a change of kind.
TEST_F(TileMapTest, SpikesTurnAwayFromWhatHoldsThemAndFacingsSplitRuns) {
    TileGrid grid;
    GTileMap map(grid);
    grid.resize(5, 5);
    giveSprites(map, 4);
    for (std::uint8_t& t : grid.tiles) t = TileEmpty;
    setRow(grid, 0, {1, 1, 255, 1, 1});        // a ceiling with a gap
    setRow(grid, 1, {2, 2, 2, 255, 2});        // hanging, standing (on row 2), hanging
    setRow(grid, 2, {255, 255, 0, 255, 255});  // the floor of the middle one
    setRow(grid, 3, {1, 2, 255, 2, 1});        // off the walls at either end
    struct Quad {
        float x, y, width;
        glm::vec2 topLeft, topRight, bottomLeft, bottomRight;  // texture u, v
        bool operator==(const Quad& o) const {
            return x == o.x && y == o.y && width == o.width && topLeft == o.topLeft &&
                   topRight == o.topRight && bottomLeft == o.bottomLeft && bottomRight == o.bottomRight;
        }
    };
    map.draw(gHandler);
    std::vector<Quad> spikes;
    const auto& tris = gHandler.batch().triangles();
    for (std::size_t q = 0; q + 1 < tris.size(); q += 2) {
        const Vertex* a = tris[q].v;      // (w, 0) (0, 0) (0, h)
        const Vertex* b = tris[q + 1].v;  // (w, 0) (0, h) (w, h)
        if (static_cast<int>(a[0].texCoord.z) - 10 != TileSpike) continue;
        spikes.push_back({a[1].position.x, a[1].position.y, a[0].position.x - a[1].position.x,
                          glm::vec2(a[1].texCoord), glm::vec2(a[0].texCoord), glm::vec2(a[2].texCoord),
                          glm::vec2(b[2].texCoord)});
    }
    // The sprites span u 0.5 to 1.5 and v 0 to 1 of their layer.
    const std::vector<Quad> want = {
        {0, 16, 32, {0.5f, 1.f}, {2.5f, 1.f}, {0.5f, 0.f}, {2.5f, 0.f}},   // two hanging: upside down
        {32, 16, 16, {0.5f, 0.f}, {1.5f, 0.f}, {0.5f, 1.f}, {1.5f, 1.f}},  // standing: as drawn
        {64, 16, 16, {0.5f, 1.f}, {1.5f, 1.f}, {0.5f, 0.f}, {1.5f, 0.f}},
        {16, 48, 16, {0.5f, 1.f}, {0.5f, 0.f}, {1.5f, 1.f}, {1.5f, 0.f}},  // the art's top (v 0) at the right
        {48, 48, 16, {1.5f, 0.f}, {1.5f, 1.f}, {0.5f, 0.f}, {0.5f, 1.f}},  // at the left
    };
    ASSERT_EQ(spikes.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(spikes[i], want[i]);
    }
    // A turned spike gives its sprite back as the sheet had it but for the last run's place.
    EXPECT_EQ(map.tileSprites[TileSpike].uvMax.y, 1.f);
}

TEST_F(TileMapTest, WithoutAUsableFirstSpriteNothingIsDrawn) {
    TileGrid grid;
    GTileMap map(grid);
    grid.resize(4, 4);
    map.draw(gHandler);
    EXPECT_TRUE(gHandler.batch().triangles().empty());
    map.tileSprites.emplace_back();  // height 0
    map.draw(gHandler);
    EXPECT_TRUE(gHandler.batch().triangles().empty());
}

}  // namespace
