/*
 * Plays a replay in the editor's world, one input record per step, and gives the world back
 * afterwards. start saves the world, step feeds it records until play ends, then counts down a
 * hold on the last moment, and stop restores what was saved. A win, a death and keys running out
 * all pass through beginHold.
 */
#include "app/editor/RouteWatch.h"

#include <algorithm>

#include "world/EPlayer.h"
#include "world/World.h"

void RouteWatch::start(World& world, const Replay& route) {
    // A watch still running is put back first, so the state kept next is never a half-played one.
    stop(world);
    kept.keep(world);

    replay = route;
    cursor = ReplayCursor(replay);
    lastEnd = ReplayEnd::Kind::Quit;
    holdSteps = 0;
    watching = true;
}

void RouteWatch::beginHold(ReplayEnd::Kind kind) {
    lastEnd = kind;
    // With steps of 10000 microseconds this gives 150 updates; at least 1, since 0 would mean play
    // still goes on.
    holdSteps =
        std::max(1, static_cast<int>(EndHoldSeconds * 1e6f / static_cast<float>(replay.stepMicroseconds)));
}

bool RouteWatch::step(World& world) {
    if (!watching) return false;
    if (holdSteps > 0) {
        if (--holdSteps > 0) return true;
        // stop resets lastEnd to Quit, so the real end is carried across it.
        const ReplayEnd::Kind ended = lastEnd;
        stop(world);
        lastEnd = ended;
        return false;
    }
    PlayInput input;
    if (!cursor.next(input)) {
        beginHold(ReplayEnd::Kind::Quit);
        return true;
    }
    world.advance(static_cast<float>(replay.stepMicroseconds) / 1e6f, input);
    if (world.quitRequested) {
        // Only a win or a death asks during a step. The request is the watch's, not play's:
        // the editor's world goes on after it.
        world.quitRequested = false;
        beginHold(world.player && world.player->health > 0 ? ReplayEnd::Kind::Won : ReplayEnd::Kind::Died);
    }
    return true;
}

void RouteWatch::stop(World& world) {
    if (!watching) return;
    watching = false;
    holdSteps = 0;
    lastEnd = ReplayEnd::Kind::Quit;
    kept.restore(world);
}

float RouteWatch::secondsPlayed() const {
    return static_cast<float>(cursor.stepsPlayed()) * static_cast<float>(replay.stepMicroseconds) / 1e6f;
}
