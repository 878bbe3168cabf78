#pragma once

#include "app/editor/KeptWorld.h"
#include "app/level/Replay.h"
#include "app/level/ReplayRun.h"

class World;

// A route (or any run of keys) played in the editor's own world, one input record per update;
// what that play changes is kept from its start (KeptWorld) and put back when it stops. The
// moment play ends (a win, a death, the keys run out) stays on screen for EndHoldSeconds
// before the world is put back, so the designer sees how it ended.
class RouteWatch {
public:
    RouteWatch() = default;
    // Not copyable: the cursor points into the watch's own replay.
    RouteWatch(const RouteWatch&) = delete;
    RouteWatch& operator=(const RouteWatch&) = delete;

    static constexpr float EndHoldSeconds = 1.5f;

    // Keeps the world's state and starts playing `route` on it from the next step().
    void start(World& world, const Replay& route);
    // One update of the route, or of the hold at its end. False once it is over (the world
    // won, died or the route ran out, and the end was held): the world is then put back, and
    // endKind() tells how it ended.
    bool step(World& world);
    // Play has ended and its last moment is held.
    bool ending() const { return holdSteps > 0; }
    // Puts the world back as start() found it; nothing when not watching.
    void stop(World& world);
    bool active() const { return watching; }
    // How the last watch ended; Quit when it was stopped.
    ReplayEnd::Kind endKind() const { return lastEnd; }
    float secondsPlayed() const;

private:
    // The end as it came, and the updates it is still held for.
    void beginHold(ReplayEnd::Kind kind);

    bool watching = false;
    int holdSteps = 0;
    Replay replay;
    ReplayCursor cursor{replay};
    ReplayEnd::Kind lastEnd = ReplayEnd::Kind::Quit;
    KeptWorld kept;
};
