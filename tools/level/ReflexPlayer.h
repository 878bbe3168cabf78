#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <vector>

class LevelFile;
struct Replay;

// How the reflex player is human.
struct ReflexTraits {
    // A reaction: from something coming into view to acting on it, drawn evenly per reaction.
    int fastestReactionMs = 150;
    int slowestReactionMs = 300;
    // The largest error, world pixels, in judging where to take off and when to let go in the
    // air; small errors are likelier than large ones.
    float misjudgePixels = 8.f;
    // Steps of play after which an attempt is given up: five minutes.
    int maxSteps = 5 * 60 * 60;
};

// How one attempt went.
struct ReflexAttempt {
    enum class End {
        Won,    // reached the flag
        Died,   // spikes, or out of hit points
        Fell,   // fell out of the level
        Stuck,  // gave up: no way on found, or out of time
    };
    End end = End::Stuck;
    int steps = 0;              // updates played
    int health = 0;             // hit points at the end
    glm::vec2 endAt{0.f, 0.f};  // where she was then (box centre, world pixels)
    // The checkpoints she raised, in the order she did (World::raisedCheckpoints).
    std::vector<glm::ivec2> checkpoints;
};

// One attempt at `level` by a player who plays as a person does on a first try: through the
// game's own headless world (World::advance on PlayInput, as a replay plays), seeing only what
// the screen shows around the camera, reacting to what comes into view after a human delay,
// and misjudging distances a little; onward is to the right, as in every shipped level. Her
// chance comes from `seed` alone: the same seed plays the same attempt. She starts where the
// level puts her, or standing at `start` (box centre, world pixels) when given, with the
// level's enemies where its file has them.
// With `record`, every update's input is appended to it: the attempt as a replay the game
// plays back (from the level's start).
ReflexAttempt playReflex(const LevelFile& level, std::uint32_t seed, const ReflexTraits& traits = {},
                         std::optional<glm::vec2> start = std::nullopt, Replay* record = nullptr);
