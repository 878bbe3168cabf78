#include "ReflexPlayer.h"

#include <algorithm>
#include <cmath>

#include "ReflexDice.h"
#include "ReflexPlanner.h"
#include "ReflexSight.h"
#include "app/level/LevelFile.h"
#include "app/level/Replay.h"
#include "app/level/ReplayRun.h"
#include "world/FixedStep.h"
#include "world/LevelGeometry.h"
#include "world/World.h"

namespace {

// Steps between two looks ahead while she simply runs on.
constexpr int CheckEvery = 8;
// Steps she stands before thinking again when no move gets her on, and how often she does
// before she gives up: about two seconds.
constexpr int WaitSteps = 20;
constexpr int GiveUpAfter = 6;
// Steps without getting further onward after which she gives up: twenty seconds.
constexpr int PatienceSteps = 20 * 60;
// World pixels further onward that count as getting on.
constexpr float Headway = 16.f;
// Below this onward speed (world pixels per second) a take-off is judged by time, not place.
constexpr float JudgedBySight = 10.f;
// The slowest speed a misjudged distance is turned into time at, world pixels per second.
constexpr float SlowestJudged = 30.f;

// The player's hands: what she does at each step, from what she sees and what she chose.
class Pilot {
public:
    Pilot(const World& played, const ReflexPlanner& mind, const ReflexSight& eyes, ReflexDice& chance,
          const ReflexTraits& human)
        : world(played), planner(mind), sight(eyes), dice(chance), traits(human) {}

    // The keys for update `step`; `news`: she has just noticed something.
    EPlayer::Controls keys(int step, bool news);
    // She has looked for a way on again and again and found none.
    bool gaveUp() const { return fruitless >= GiveUpAfter; }

private:
    enum class Mode { Running, Moving, Settling, Waiting };

    Situation situation() const {
        const EPlayer& jane = *world.player;
        return {jane.position, jane.velocity, jane.health, sight.hazards()};
    }
    int reaction() { return dice.reactionSteps(traits.fastestReactionMs, traits.slowestReactionMs); }
    // Chooses a move from here, or stands and waits when none gets her on.
    void decide(int step);
    EPlayer::Controls moving(int step, bool news);

    const World& world;
    const ReflexPlanner& planner;
    const ReflexSight& sight;
    ReflexDice& dice;
    const ReflexTraits& traits;

    Mode mode = Mode::Running;
    int nextCheck = 0;
    Choice choice;
    int moveStart = 0;
    int jumpedAt = -1;      // step of the move at which she pressed jump; -1 before
    bool released = false;  // the air keys have changed
    float takeoffX = 0.f;   // where she means to take off, as she judges it
    float releaseShift = 0.f;
    bool wasAirborne = false;
    int settleUntil = 0;
    int waitUntil = 0;
    int lastHealth = EPlayer::FullHealth;
    int fruitless = 0;  // looks for a way on in a row that found none
};

void Pilot::decide(int step) {
    const Situation now = situation();
    const std::optional<Choice> chosen = planner.choose(now);
    if (!chosen) {
        ++fruitless;
        mode = Mode::Waiting;
        waitUntil = step + WaitSteps;
        return;
    }
    fruitless = 0;
    choice = *chosen;
    mode = Mode::Moving;
    moveStart = step;
    jumpedAt = -1;
    released = false;
    wasAirborne = false;
    takeoffX = choice.foresight.takeoffX + dice.misjudge(traits.misjudgePixels);
    releaseShift = dice.misjudge(traits.misjudgePixels);
}

EPlayer::Controls Pilot::moving(int step, bool news) {
    const EPlayer& jane = *world.player;
    const Maneuver& move = choice.move;
    int k = step - moveStart;

    // Before the take-off, what she has just noticed may spoil the move: she thinks again.
    if (news && jumpedAt < 0) {
        Maneuver rest = move;
        rest.takeoff = std::max(move.takeoff - k, 0);
        rest.backSteps = std::max(move.backSteps - k, 0);
        const Foresight still = planner.foresee(situation(), rest, rest.takeoff + 400);
        if (static_cast<int>(still.fate) > static_cast<int>(choice.foresight.fate)) {
            decide(step);
            if (mode != Mode::Moving) return {};
            k = 0;
        }
    }

    if (jumpedAt < 0 && move.takeoff != Maneuver::NoJump && k >= move.backSteps) {
        // Where to jump she judges by sight while she runs; standing, any moment will do.
        const bool fire =
            choice.foresight.takeoffSpeed > JudgedBySight ? jane.position.x >= takeoffX : k >= move.takeoff;
        if (fire) jumpedAt = k;
        // Never got there (something stopped her): she thinks again.
        if (!fire && k > move.takeoff + 60) {
            mode = Mode::Running;
            nextCheck = step;
            return {};
        }
    }
    if (jumpedAt >= 0 && !released) {
        const float speed = std::max(std::fabs(jane.velocity.x), SlowestJudged);
        const int shift = static_cast<int>(std::lround(releaseShift / speed / FixedStep));
        released = k >= jumpedAt + std::max(move.airSteps + shift, 0);
    }
    EPlayer::Controls keys =
        move.directionAt(k, jumpedAt < 0 ? Maneuver::NoJump : jumpedAt, released, jane.velocity.x);
    keys.jump = jumpedAt >= 0 && k < jumpedAt + Maneuver::JumpHold;

    // Down again after the jump (or after a fall, for a move without one): she looks about.
    const bool flying = jumpedAt >= 0 || move.takeoff == Maneuver::NoJump;
    if (flying && (jumpedAt < 0 || k > jumpedAt)) {
        if (jane.airborne) {
            wasAirborne = true;
        } else if (wasAirborne) {
            mode = Mode::Settling;
            settleUntil = step + reaction();
        }
    }
    if (move.takeoff == Maneuver::NoJump && !wasAirborne && k > ReflexPlanner::Lookahead) {
        mode = Mode::Running;
        nextCheck = step;
    }
    return keys;
}

EPlayer::Controls Pilot::keys(int step, bool news) {
    const EPlayer& jane = *world.player;
    // A hit throws her back and spoils any move: she keeps running on while she takes it in,
    // then thinks again.
    if (jane.health < lastHealth) {
        choice = Choice{};
        moveStart = step;
        jumpedAt = -1;
        released = false;
        mode = Mode::Settling;
        settleUntil = step + reaction();
    }
    lastHealth = jane.health;
    if (mode == Mode::Settling && step >= settleUntil) {
        mode = Mode::Running;
        nextCheck = step;
    }
    if (mode == Mode::Waiting && step >= waitUntil) {
        mode = Mode::Running;  // looks again: running on may be fine now
        nextCheck = step;
    }
    if (mode == Mode::Running && (step >= nextCheck || news)) {
        nextCheck = step + CheckEvery;
        const Situation now = situation();
        const Foresight ahead = planner.foresee(now, Maneuver{}, ReflexPlanner::Lookahead);

        const bool trouble =
            ahead.fate != Foresight::Fate::Safe && ahead.lastChance() < ReflexPlanner::DecideWithin;
        const bool blocked =
            ahead.fate == Foresight::Fate::Safe && !ahead.won && ahead.endX < jane.position.x + Headway / 2.f;
        if (trouble || blocked) decide(step);
    }
    switch (mode) {
        case Mode::Running: {
            EPlayer::Controls run;
            run.right = true;
            return run;
        }
        case Mode::Moving:
            return moving(step, news);
        case Mode::Settling:
            return choice.move.directionAt(step - moveStart, jumpedAt < 0 ? Maneuver::NoJump : jumpedAt,
                                           released, jane.velocity.x);
        case Mode::Waiting: {
            EPlayer::Controls stand;
            stand.left = jane.velocity.x > 2.f;
            return stand;
        }
    }
    return {};
}

}  // namespace

ReflexAttempt playReflex(const LevelFile& level, std::uint32_t seed, const ReflexTraits& traits,
                         std::optional<glm::vec2> start, Replay* record) {
    World world;
    setUpPlay(world, level);
    if (start) {
        world.movePlayer(*start);
        world.restCameraOnPlayer();
    }
    ReflexDice dice(seed);
    ReflexSight sight(world);
    const ReflexPlanner planner(sight);
    Pilot pilot(world, planner, sight, dice, traits);

    ReflexAttempt attempt;
    float furthest = world.player->position.x;
    int furthestAt = 0;
    const float bottom = static_cast<float>(world.tileMap.rows) * TileSize;
    for (int step = 0; step < traits.maxSteps; ++step) {
        const bool news = sight.look(world, step, dice, traits.fastestReactionMs, traits.slowestReactionMs);
        const EPlayer::Controls keys = pilot.keys(step, news);
        if (pilot.gaveUp()) break;  // stuck
        PlayInput input;
        input.left = keys.left;
        input.right = keys.right;
        input.jump = keys.jump;
        if (record) record->append(input);
        world.advance(FixedStep, input);
        world.events.clear();
        attempt.steps = step + 1;
        if (world.quitRequested) {
            attempt.end = world.player->health > 0 ? ReflexAttempt::End::Won : ReflexAttempt::End::Died;
            break;
        }
        if (fallenOut(world.player->position.y, bottom)) {
            attempt.end = ReflexAttempt::End::Fell;
            break;
        }
        if (world.player->position.x > furthest + Headway) {
            furthest = world.player->position.x;
            furthestAt = step;
        } else if (step - furthestAt > PatienceSteps) {
            break;  // stuck
        }
    }
    attempt.health = world.player->health;
    attempt.endAt = world.player->position;
    attempt.checkpoints = world.raisedCheckpoints;
    return attempt;
}
