#pragma once

#include "app/editor/KeptWorld.h"
#include "app/level/Replay.h"
#include "app/level/ReplayRun.h"

class World;

// A proven route played in the editor's own world, one input record per update; what that
// play changes is kept from its start (KeptWorld) and put back when it stops.
class RouteWatch {
public:
    RouteWatch() = default;
    // Not copyable: the cursor points into the watch's own replay.
    RouteWatch(const RouteWatch&) = delete;
    RouteWatch& operator=(const RouteWatch&) = delete;

    // Keeps the world's state and starts playing `route` on it from the next step().
    void start(World& world, const Replay& route);
    // One update of the route. False once it has ended (the world won, died or the route ran
    // out): the world is then put back, and endKind() tells how it ended.
    bool step(World& world);
    // Puts the world back as start() found it; nothing when not watching.
    void stop(World& world);
    bool active() const { return watching; }
    // How the last watch ended; Quit when it was stopped.
    ReplayEnd::Kind endKind() const { return lastEnd; }
    float secondsPlayed() const;

private:
    bool watching = false;
    Replay replay;
    ReplayCursor cursor{replay};
    ReplayEnd::Kind lastEnd = ReplayEnd::Kind::Quit;
    KeptWorld kept;
};
