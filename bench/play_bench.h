#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// A private copy of the assets, with the chosen level as "Level.lvl", as working directory.
class PlayDirectory {
public:
    explicit PlayDirectory(const std::string& level) {
        std::string pattern = (std::filesystem::temp_directory_path() / "qv-play-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        std::filesystem::copy(QV_ASSETS_DIR, dir, std::filesystem::copy_options::recursive);
        std::filesystem::copy_file(level, dir / "Level.lvl",
                                   std::filesystem::copy_options::overwrite_existing);
        previousDir = std::filesystem::current_path();
        std::filesystem::current_path(dir);
    }
    ~PlayDirectory() {
        std::error_code ignored;
        std::filesystem::current_path(previousDir, ignored);
        std::filesystem::remove_all(dir, ignored);
    }

private:
    std::filesystem::path dir;
    std::filesystem::path previousDir;
};

// A new playing state built from the working directory's files, made the game's current
// state, with the game's fixed step. The caller deletes it after game.setState(nullptr).
inline GamePlaying* startPlaying(Game& game) {
    game.dt = 0.016666f;
    std::cout.setstate(std::ios::failbit);  // the texture slot of each sprite sheet
    auto* playing = new GamePlaying();
    std::cout.clear();
    game.setState(playing);
    return playing;
}

// One whole frame as the main loop makes it, without its pacing: update, clear, draw,
// glFinish and display.
inline void drawWholeFrame(Game& game, sf::RenderWindow& window) {
    game.update();
    glClear(GL_COLOR_BUFFER_BIT);
    gHandler.drawFrame();
    glFinish();
    window.display();
}
