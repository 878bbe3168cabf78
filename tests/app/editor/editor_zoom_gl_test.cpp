// The editor's zoom drawn into a real context: the tile map's culling reads the world layer's
// scale, and at the widest zoom the whole level is a few quads over a texel per cell.
#include <GL/glew.h>

#include <SFML/Window/Keyboard.hpp>
#include <vector>

#include "app/Game.h"
#include "app/play/GamePlaying.h"
#include "gl_fixture.h"
#include "render/GHandler.h"
#include "world/FixedStep.h"

namespace {

class EditorZoomGL : public GLFixture {};

// The texel of cell i, as the GPU holds it.
glm::u8vec4 uploadedTexel(const TileOverview& view, std::size_t cell) {
    std::vector<unsigned char> rgba;
    gHandler.readTextureSlot(view.textureSlot(), rgba);
    if (rgba.size() < (cell + 1) * 4) return glm::u8vec4(0);
    return {rgba[cell * 4], rgba[cell * 4 + 1], rgba[cell * 4 + 2], rgba[cell * 4 + 3]};
}

TEST_F(EditorZoomGL, PlayScaleDrawsWhatItShowsAndTheWholeLevelIsATexelPerCell) {
    Game game;
    game.dt = FixedStep;
    GamePlaying playing;
    // No two horizontal neighbours alike: every cell is a quad of its own.
    for (std::uint32_t y = 0; y < LevelRows; ++y)
        for (std::uint32_t x = 0; x < LevelColumns; ++x)
            playing.tileMap.setTile(x, y, static_cast<std::uint8_t>((x + y) % TileKindCount));
    playing.enter();
    playing.onKey(sf::Keyboard::D);
    ASSERT_TRUE(playing.editMode);

    const auto trianglesOfAFrame = [&] {
        playing.update(game);
        GLuint query = 0, triangles = 0;
        glGenQueries(1, &query);
        glBeginQuery(GL_PRIMITIVES_GENERATED, query);
        renderFrame();
        glEndQuery(GL_PRIMITIVES_GENERATED);
        glGetQueryObjectuiv(query, GL_QUERY_RESULT, &triangles);
        glDeleteQueries(1, &query);
        return triangles;
    };
    constexpr GLuint EveryCell = 2 * LevelCells;
    EXPECT_LT(trianglesOfAFrame(), EveryCell / 10) << "the play scale shows a corner of the level";
    for (int notch = 0; notch < 10; ++notch) gHandler.onMouseWheel(400, 320, -1);
    playing.update(game);  // the notches are the update's events
    ASSERT_EQ(playing.editor.view().scale, 800.f / 4096.f);
    // Every cell would be two triangles; the far view is a few bands for the whole level.
    EXPECT_LT(trianglesOfAFrame(), EveryCell / 10);

    const TileOverview& far = playing.tileView.farView();
    std::vector<unsigned char> uploaded;
    gHandler.readTextureSlot(far.textureSlot(), uploaded);
    ASSERT_EQ(uploaded.size(), std::size_t{LevelCells} * 4);
    EXPECT_EQ(uploaded, far.texels());
    // One colour per kind, seen, and no two kinds alike (their art differs).
    std::vector<glm::u8vec4> kindTexel(TileKindCount);
    for (std::uint32_t kind = 0; kind < TileKindCount; ++kind) kindTexel[kind] = uploadedTexel(far, kind);
    for (std::size_t cell = 0; cell < LevelCells; ++cell) {
        const std::uint8_t kind = playing.tileMap.tiles[cell];
        const glm::u8vec4 texel(uploaded[cell * 4], uploaded[cell * 4 + 1], uploaded[cell * 4 + 2],
                                uploaded[cell * 4 + 3]);
        ASSERT_EQ(texel, kindTexel[kind]) << "cell " << cell;
    }
    for (std::uint32_t a = 0; a < TileKindCount; ++a) {
        EXPECT_GT(kindTexel[a].a, 0) << "kind " << a;
        for (std::uint32_t b = a + 1; b < TileKindCount; ++b) EXPECT_NE(kindTexel[a], kindTexel[b]);
    }

    // Changes show at the next draw, made through setTile or straight into the cells (as
    // undo does).
    const std::size_t painted = 5 + 7 * LevelColumns, undone = 9 + 3 * LevelColumns;
    playing.tileMap.setTile(5, 7, TileEmpty);
    playing.tileMap.tiles[undone] =
        static_cast<std::uint8_t>((playing.tileMap.tiles[undone] + 1) % TileKindCount);
    trianglesOfAFrame();
    EXPECT_EQ(uploadedTexel(far, painted), glm::u8vec4(0)) << "an empty cell is transparent";
    EXPECT_EQ(uploadedTexel(far, undone), kindTexel[playing.tileMap.tiles[undone]]);
    playing.exit();
}

}  // namespace
