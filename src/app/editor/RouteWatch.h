#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "app/level/LevelFile.h"
#include "app/level/Replay.h"
#include "app/level/ReplayRun.h"

class World;

// A proven route played in the editor's own world, one input record per update, and what
// that play changes, kept from its start to be put back when it stops: the entities (by
// type, position and motion, at their places in the walk), the player's whole state, the
// camera. Tiles are only read by play, so they are not kept.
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
    struct KeptEntity {
        std::size_t index = 0;
        LevelRecord record;
        glm::vec2 velocity{0.f, 0.f};
        float fireTimer = 0.f;
    };
    struct KeptPlayer {
        glm::vec2 position{0.f, 0.f};
        glm::vec2 velocity{0.f, 0.f};
        int health = 0;
        float fallTop = 0.f;
        bool airborne = false;
        float hurtTimer = 0.f;
        bool killedBySpikes = false;
        bool facingLeft = false;
    };

    bool watching = false;
    Replay replay;
    ReplayCursor cursor{replay};
    ReplayEnd::Kind lastEnd = ReplayEnd::Kind::Quit;
    std::vector<KeptEntity> entities;
    bool hadPlayer = false;
    KeptPlayer player;
    glm::vec2 camera{0.f, 0.f};
    float cameraLead = 0.f;
};
