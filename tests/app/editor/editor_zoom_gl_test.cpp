// The editor's widest zoom drawn into a real context: the tile map's culling, which reads
// the world layer's scale, must let every cell of the level through.
#include <GL/glew.h>

#include <SFML/Window/Keyboard.hpp>

#include "app/Game.h"
#include "app/play/GamePlaying.h"
#include "gl_fixture.h"
#include "render/GHandler.h"
#include "world/FixedStep.h"

namespace {

class EditorZoomGL : public GLFixture {};

TEST_F(EditorZoomGL, TheWholeLevelViewDrawsEveryCellAndThePlayViewOnlyWhatItShows) {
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
    ASSERT_EQ(playing.editor.view().scale, 800.f / 4096.f);
    EXPECT_GE(trianglesOfAFrame(), EveryCell);
    playing.exit();
}

}  // namespace
