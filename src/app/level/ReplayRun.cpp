#include "app/level/ReplayRun.h"

#include "app/level/LevelStore.h"
#include "world/EPlayer.h"
#include "world/LevelGeometry.h"
#include "world/PlaySwitches.h"
#include "world/RouteSearch.h"
#include "world/World.h"

std::string describe(const ReplayEnd& end) {
    const char* how = end.kind == ReplayEnd::Kind::Won    ? "won"
                      : end.kind == ReplayEnd::Kind::Died ? "died"
                                                          : "quit";
    return std::string(how) + " at step " + std::to_string(end.steps) + " with " +
           std::to_string(end.health) + (end.health == 1 ? " hit point" : " hit points");
}

void setUpPlay(World& world, const LevelFile& level) {
    startLevelWorld(world);
    placeLevel(world, level);
    world.restCameraOnPlayer();
}

ReplayEnd runReplay(World& world, const Replay& replay) {
    const float dt = static_cast<float>(replay.stepMicroseconds) / 1e6f;
    bool paused = false;
    float timeScale = 1.f;
    ReplayCursor cursor(replay);
    ReplayEnd end;
    PlayInput input;
    while (cursor.next(input)) {
        flipPlaySwitches(input, paused, timeScale);
        // The same end of an update as play's: removals flushed.
        if (paused)
            world.endUpdate();
        else
            world.advance(dt * timeScale, input);
        world.events.clear();
        if (world.quitRequested) {
            // Only a win or a death asks during a step; the pause screen's quit is a key.
            end.kind = !world.player              ? ReplayEnd::Kind::Quit
                       : world.player->health > 0 ? ReplayEnd::Kind::Won
                                                  : ReplayEnd::Kind::Died;
            break;
        }
    }
    end.steps = cursor.stepsPlayed();
    end.health = world.player ? world.player->health : 0;
    return end;
}

ReplayEnd playOn(const LevelFile& level, const Replay& replay) {
    World world;
    setUpPlay(world, level);
    return runReplay(world, replay);
}

Replay routeReplay(const std::vector<std::uint8_t>& moves, std::uint64_t levelHash) {
    Replay replay;
    replay.levelHash = levelHash;
    for (const std::uint8_t move : moves) {
        PlayInput input;
        input.right = move % 3 == 1;
        input.left = move % 3 == 2;
        input.jump = move >= 3;
        for (int i = 0; i < RouteSearch::FramesPerMove; ++i) replay.append(input);
    }
    return replay;
}
