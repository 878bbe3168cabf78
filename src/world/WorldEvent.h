#pragma once

#include <glm/vec2.hpp>

// Something that happened in one step of the world that a player should hear about. The
// world only reports; whoever shows it decides what each sounds like.
struct WorldEvent {
    enum class Kind {
        Jump,        // the player left the ground by jumping
        Land,        // the player landed after a fall of more than LandingDrop
        Stomp,       // a Hatman landed on and removed
        Hit,         // a hit that cost a hit point, with some left
        LastHeart,   // the last hit point lost (a hit or a spike)
        Flag,        // the player touched a "Win" tile
        Throw,       // a Hatman threw a stink cloud
        Checkpoint,  // the player raised a checkpoint's flag (the first touch since the start)
    };
    // World pixels a fall must drop, from its highest point, to be heard landing: three tiles.
    static constexpr float LandingDrop = 48.f;

    Kind kind;
    glm::vec2 position;  // world pixels: where it happened (the thrower, the player, ...)
};
