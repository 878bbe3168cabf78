#pragma once

#include <climits>
#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <vector>

#include "ReflexSight.h"
#include "world/EPlayer.h"

// One move a person makes in one go, onward being to the right: a way up to the take-off,
// the jump, and what the direction keys do in the air and after landing.
struct Maneuver {
    static constexpr int NoJump = INT_MAX / 4;
    static constexpr int JumpHold = 8;  // steps the jump key stays down: a press, not a hold

    enum class Approach : std::uint8_t {
        Run,   // onward held
        Stop,  // backward held while she still moves onward, then nothing: she stands
        Back,  // backward held for backSteps, then onward: a run-up
    };
    enum class Air : std::uint8_t {
        Hold,     // onward held through the flight, the landing and after
        Release,  // onward held for airSteps after the press, then nothing
        Brake,    // onward held for airSteps after the press, then backward until she stands
    };

    Approach approach = Approach::Run;
    int backSteps = 0;
    int takeoff = NoJump;  // steps from the move's start to the jump press
    Air air = Air::Hold;
    int airSteps = 0;

    // The keys at `step` of the move, for a body moving at `velocityX` (world pixels per
    // second), when she goes by the plan's steps alone.
    EPlayer::Controls keysAt(int step, float velocityX) const;
    // The direction keys alone: the approach's before `jumpedAt`, the air's from it on.
    EPlayer::Controls directionAt(int step, int jumpedAt, bool released, float velocityX) const;
};

// How a move would go, played in her head on what she knows.
struct Foresight {
    enum class Fate : std::uint8_t {
        Safe,    // alive, unhurt, on ground she has seen
        Hit,     // a Hatman or a cloud would cost a hit point
        Unseen,  // it runs into cells she has not seen: a leap of faith
        Dead,    // a spike, or out of the level
    };
    Fate fate = Fate::Safe;
    bool won = false;  // it reaches the flag
    int badStep = -1;  // the step at which the fate struck, when it is not Safe
    // The last step she stood on ground before it: the last chance to jump away from a fate
    // that a fall makes certain long before it strikes (a deep pit).
    int lastFooting = -1;

    // The last step at which something can still be done about the fate: before it strikes,
    // and while she still stands.
    int lastChance() const { return badStep < lastFooting ? badStep : lastFooting; }
    float endX = 0.f;        // where she is at its end, world pixels
    float takeoffX = 0.f;    // where she is when the jump is pressed
    float releaseX = 0.f;    // where she is when the air keys change (Release, Brake)
    float takeoffSpeed = 0;  // onward speed at the press, world pixels per second
};

// What she decides from: her body as she sees it and the hazards in mind.
struct Situation {
    glm::vec2 position{0.f, 0.f};
    glm::vec2 velocity{0.f, 0.f};
    int health = EPlayer::FullHealth;
    std::vector<SeenHazard> hazards;
};

// The move chosen, the take-off in the middle of the steps at which it works.
struct Choice {
    Maneuver move;
    Foresight foresight;  // of the move as chosen
    int windowSteps = 0;  // how many take-off steps work: the room she has
};

// Chooses moves for the reflex player by trying them in her head: the game's own player step
// on the cells she has seen (one not seen yet counts as a danger), with the Hatmen and clouds
// she has noticed, the clouds flying on as they fly now.
class ReflexPlanner {
public:
    static constexpr int Lookahead = 120;    // steps she foresees running on: two seconds
    static constexpr int DecideWithin = 90;  // she chooses a move once running on goes wrong within this
    static constexpr int Aftermath = 30;     // steps after a landing the move must stay safe

    // Thinks with what `sight` (borrowed) knows of the level, as it knows it at each call.
    explicit ReflexPlanner(const ReflexSight& eyes) : sight(eyes) {}

    // Plays `move` from `now` for at most `steps` steps, or until Aftermath steps after it
    // has landed from its jump, or its fate strikes.
    Foresight foresee(const Situation& now, const Maneuver& move, int steps) const;
    // The move with the most room among those that end safe and get her onward; failing
    // any, one that costs a hit point (with one to spare), then a leap into the unseen.
    // None when nothing gets her on.
    std::optional<Choice> choose(const Situation& now) const;

private:
    // The imagined body between two steps: all that the next steps depend on.
    struct Body {
        glm::vec2 position, velocity;
        std::uint32_t stomped;  // bit h: hazard h, a Hatman, has been landed on
    };
    // foresee() from `from`, the body before step `first` of the move; `trail`, when given,
    // gets the body before each step played.
    Foresight play(const Situation& now, const Maneuver& move, Body from, int first, int steps,
                   std::vector<Body>* trail) const;

    const ReflexSight& sight;
};
