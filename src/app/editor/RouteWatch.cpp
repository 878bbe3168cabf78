#include "app/editor/RouteWatch.h"

#include "world/EPlayer.h"
#include "world/World.h"

void RouteWatch::start(World& world, const Replay& route) {
    stop(world);
    kept.keep(world);

    replay = route;
    cursor = ReplayCursor(replay);
    lastEnd = ReplayEnd::Kind::Quit;
    watching = true;
}

bool RouteWatch::step(World& world) {
    if (!watching) return false;
    PlayInput input;
    if (!cursor.next(input)) {
        stop(world);
        return false;
    }
    world.advance(static_cast<float>(replay.stepMicroseconds) / 1e6f, input);
    if (!world.quitRequested) return true;
    // Only a win or a death asks during a step.
    lastEnd = world.player && world.player->health > 0 ? ReplayEnd::Kind::Won : ReplayEnd::Kind::Died;
    const ReplayEnd::Kind ended = lastEnd;
    stop(world);
    lastEnd = ended;
    return false;
}

void RouteWatch::stop(World& world) {
    if (!watching) return;
    watching = false;
    lastEnd = ReplayEnd::Kind::Quit;
    kept.restore(world);
}

float RouteWatch::secondsPlayed() const {
    return static_cast<float>(cursor.stepsPlayed()) * static_cast<float>(replay.stepMicroseconds) / 1e6f;
}
