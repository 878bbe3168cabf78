#pragma once

#include <ctime>
#include <filesystem>
#include <string>

#include "scoped_work_dir.h"
#include "world/FixedStep.h"

// A private copy of the assets, with the chosen level as "Level.lvl", as working directory.
class PlayDirectory {
public:
    explicit PlayDirectory(const std::string& level) {
        work.copyFilesFrom(QV_ASSETS_DIR);
        std::filesystem::copy_file(level, work.dir() / "Level.lvl",
                                   std::filesystem::copy_options::overwrite_existing);
        work.enter();
    }

private:
    ScopedWorkDir work{"qv-play-bench", ScopedWorkDir::Entry::Stay};
};

// A new playing state built from the working directory's files, made the game's current
// state, with the game's fixed step. The caller deletes it after game.setState(nullptr).
inline GamePlaying* startPlaying(Game& game) {
    game.dt = FixedStep;
    std::cout.setstate(std::ios::failbit);  // the texture slot of each sprite sheet
    auto* playing = new GamePlaying();
    std::cout.clear();
    game.setState(playing);
    return playing;
}

// CPU seconds of the calling thread.
inline double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// One whole frame as the main loop makes it, without its pacing: update, draw (which
// clears), glFinish and display. Returns the main thread's CPU seconds for update and draw.
inline double drawWholeFrame(Game& game, sf::RenderWindow& window) {
    const double started = threadSeconds();
    game.update();
    gHandler.drawFrame();
    const double spent = threadSeconds() - started;
    glFinish();
    window.display();
    return spent;
}
