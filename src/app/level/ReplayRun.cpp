/*
 * Plays replays on a World and builds replays from other records of held keys. playOn makes a
 * world, setUpPlay fills it and runReplay steps it until play ends or the inputs run out. In the
 * other direction, routeReplay turns moves into a timeline for timelineReplay, while policyReplay
 * asks the policy at each step; both add their steps through Replay::append and keep the default
 * step length.
 */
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
    // The step comes from the replay, not from the game's constant: 20000 microseconds give 0.02
    // s.
    const float dt = static_cast<float>(replay.stepMicroseconds) / 1e6f;
    bool paused = false;
    float timeScale = 1.f;
    ReplayCursor cursor(replay);
    ReplayEnd end;
    PlayInput input;
    while (cursor.next(input)) {
        // Switches flip before the step, so a press already counts in its own update. Both states
        // last across updates until the next press.
        flipPlaySwitches(input, paused, timeScale);
        // The same end of an update as play's: removals flushed.
        if (paused)
            world.endUpdate();
        else
            world.advance(dt * timeScale, input);
        // Nothing here reads the events, so they are dropped each update instead of piling up.
        world.events.clear();
        // If the inputs run out before this is set, `end` keeps its default kind, Quit.
        if (world.quitRequested) {
            // Only a win or a death asks during a step; the pause screen's quit is a key.
            end.kind = !world.player              ? ReplayEnd::Kind::Quit
                       : world.player->health > 0 ? ReplayEnd::Kind::Won
                                                  : ReplayEnd::Kind::Died;
            break;
        }
    }
    // The cursor has already counted the update that ended play, and paused updates count as well.
    end.steps = cursor.stepsPlayed();
    end.health = world.player ? world.player->health : 0;
    return end;
}

ReplayEnd playOn(const LevelFile& level, const Replay& replay) {
    World world;
    setUpPlay(world, level);
    return runReplay(world, replay);
}

namespace {

PlayInput inputHolding(EPlayer::Controls keys) {
    PlayInput input;
    input.left = keys.left;
    input.right = keys.right;
    input.jump = keys.jump;
    return input;
}

}  // namespace

Replay timelineReplay(const KeyTimeline& keys, int steps, std::uint64_t levelHash) {
    Replay replay;
    replay.levelHash = levelHash;
    std::size_t next = 0;
    EPlayer::Controls held;
    // All changes due by this step are applied, so the last of several on one step holds. `keys`
    // must be in step order. With Right at step 0 and no key at step 3, five steps give three of
    // Right and two of none.
    for (int step = 0; step < steps; ++step) {
        while (next < keys.size() && keys[next].step <= step) held = keys[next++].keys;
        replay.append(inputHolding(held));
    }
    return replay;
}

Replay policyReplay(const NaivePolicy& policy, int steps, std::uint64_t levelHash) {
    Replay replay;
    replay.levelHash = levelHash;
    for (int step = 0; step < steps; ++step) replay.append(inputHolding(policy.keysAt(step)));
    return replay;
}

Replay routeReplay(const std::vector<std::uint8_t>& moves, std::uint64_t levelHash) {
    // One value sets both the timeline's spacing and the total length, so the last move is held as
    // long as the others.
    const int stepsPerMove = RouteSearch::FramesPerMove;
    return timelineReplay(timelineOfMoves(moves, stepsPerMove), static_cast<int>(moves.size()) * stepsPerMove,
                          levelHash);
}
