#include "ReflexPlanner.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "world/EProjectile.h"
#include "world/FixedStep.h"
#include "world/LevelGeometry.h"

namespace {

// Onward speed below which she counts as standing, world pixels per second.
constexpr float StandingSpeed = 2.f;
// Steps a fall is followed past the steps asked for: a drop from the top of the level.
constexpr int FallLimit = 300;
// World pixels a move must carry her onward to be worth making.
constexpr float MinProgress = 8.f;
// Steps of room (0.4 s) with which a move is taken without trying the ones after it.
constexpr int ComfortableWindow = 24;
// Take-off steps tried first: every fourth one (a window narrower than that is out of a
// person's reach); the edges of a window are then found step by step.
constexpr int CoarseStride = 4;

// Jane as she imagines herself: the game's player step on the cells she knows, where a cell
// she has not noticed yet is a danger she cannot judge.
class ImaginedBody : public EPlayer {
public:
    explicit ImaginedBody(const ReflexSight& known)
        : EPlayer(nullptr),
          sight(known),
          width(static_cast<float>(known.columns) * TileSize),
          height(static_cast<float>(known.rows) * TileSize) {
        size = CharacterHalfSize;
    }

    // Most of the time she spends thinking is spent here: kept to a lookup.
    std::uint8_t tileAt(glm::vec2 point) const override {
        // Written so that NaN lands outside too.
        if (!(point.x >= 0.f && point.y >= 0.f && point.x < width && point.y < height)) return TileEmpty;
        const std::uint16_t kind =
            sight.kindOfCell(static_cast<std::size_t>(point.x / TileSize) +
                             sight.columns * static_cast<std::size_t>(point.y / TileSize));
        // Not solid, and touching it ends the foresight (onTileContact).
        return kind == ReflexSight::Unknown ? std::uint8_t{TileSpike} : static_cast<std::uint8_t>(kind);
    }
    void onTileContact(int cellX, int cellY, std::int8_t kind) override {
        if (kind == TileWin) {
            won = true;
        } else if (kind == TileSpike) {
            if (sight.kindAt(cellX, cellY) == ReflexSight::Unknown) unseen = true;
            health = 0;
        }
    }

    bool won = false;
    bool unseen = false;  // touched a cell she has not noticed

private:
    const ReflexSight& sight;
    float width, height;  // of the level, world pixels
};

struct Pattern {
    Maneuver::Air air;
    int airSteps;
};
// What she may do in the air: keep running, let go, or brake, early or late.
constexpr std::array<Pattern, 4> Patterns{{{Maneuver::Air::Hold, 0},
                                           {Maneuver::Air::Release, 20},
                                           {Maneuver::Air::Brake, 20},
                                           {Maneuver::Air::Brake, 0}}};

}  // namespace

EPlayer::Controls Maneuver::directionAt(int step, int jumpedAt, bool released, float velocityX) const {
    EPlayer::Controls keys;
    const bool onwardMoving = velocityX > StandingSpeed;
    if (step < jumpedAt) {
        switch (approach) {
            case Approach::Run:
                keys.right = true;
                break;
            case Approach::Stop:
                keys.left = onwardMoving;
                break;
            case Approach::Back:
                keys.left = step < backSteps;
                keys.right = step >= backSteps;
                break;
        }
        return keys;
    }
    if (air == Air::Hold || !released) {
        keys.right = true;
    } else if (air == Air::Brake) {
        keys.left = onwardMoving;
    }
    return keys;
}

EPlayer::Controls Maneuver::keysAt(int step, float velocityX) const {
    EPlayer::Controls keys = directionAt(step, takeoff, step >= takeoff + airSteps, velocityX);
    keys.jump = step >= takeoff && step < takeoff + JumpHold;
    return keys;
}

Foresight ReflexPlanner::foresee(const Situation& now, const Maneuver& move, int steps) const {
    return play(now, move, {now.position, now.velocity, 0}, 0, steps, nullptr);
}

Foresight ReflexPlanner::play(const Situation& now, const Maneuver& move, Body from, int first, int steps,
                              std::vector<Body>* trail) const {
    ImaginedBody body(sight);
    body.position = from.position;
    body.velocity = from.velocity;
    body.health = EPlayer::FullHealth;
    std::uint32_t stomped = from.stomped;

    Foresight out;
    int hits = 0;
    int untouchableUntil = first;
    bool wasAirborne = false;
    int landedAt = -1;
    const float bottom = static_cast<float>(sight.rows) * TileSize;
    // A fall under way when time is up is followed to its end: a pit kills long after the
    // last step on its edge.
    for (int k = first; k < steps || (body.airborne && k < steps + FallLimit); ++k) {
        if (trail) trail->push_back({body.position, body.velocity, stomped});
        if (k == move.takeoff) {
            out.takeoffX = body.position.x;
            out.takeoffSpeed = body.velocity.x;
        }
        if (k == move.takeoff + move.airSteps) out.releaseX = body.position.x;
        body.move(FixedStep, move.keysAt(k, body.velocity.x));
        if (!body.airborne) out.lastFooting = k;
        if (body.health <= 0 || fallenOut(body.position.y, bottom)) {
            // An unseen cell she might have been spared is no worse than a hit on the way.
            out.fate = body.unseen ? std::max(out.fate, Foresight::Fate::Unseen) : Foresight::Fate::Dead;
            out.badStep = k;
            break;
        }
        if (body.won) {
            out.won = true;
            break;
        }
        const float t = static_cast<float>(k + 1) * FixedStep;
        bool hit = false;
        for (std::size_t h = 0; h < now.hazards.size() && !hit; ++h) {
            const SeenHazard& hazard = now.hazards[h];
            if (!hazard.hatman) {
                hit = EProjectile::touches(hazard.position + hazard.velocity * t, body);
                continue;
            }
            const std::uint32_t bit = h < 32 ? 1u << h : 0u;
            if (stomped & bit) continue;
            // The Hatman's own rule: within reach across, the height of her feet decides.
            const glm::vec2 d = body.position - hazard.position;
            if (std::fabs(d.x) > 2.f * CharacterHalfSize.x) continue;
            const float feet = d.y + CharacterHalfSize.y;
            if (feet <= -16.f) continue;
            if (feet < -6.f)
                stomped |= bit;
            else
                hit = true;
        }
        // A hit costs a point and throws her back, as in the game, and for a second nothing
        // hurts her; she plays on in her head to see where that leaves her.
        if (hit && k >= untouchableUntil) {
            if (++hits >= now.health) {
                out.fate = Foresight::Fate::Dead;
                out.badStep = k;
                break;
            }
            if (out.fate == Foresight::Fate::Safe) {
                out.fate = Foresight::Fate::Hit;
                out.badStep = k;
            }
            body.velocity.x = -body.velocity.x;
            untouchableUntil = k + static_cast<int>(std::lround(EPlayer::InvulnerableSeconds / FixedStep));
        }
        if (k >= move.takeoff) {
            if (body.airborne)
                wasAirborne = true;
            else if (wasAirborne && landedAt < 0)
                landedAt = k;
        }
        if (landedAt >= 0 && k >= landedAt + Aftermath) break;
    }
    out.endX = body.position.x;
    return out;
}

std::optional<Choice> ReflexPlanner::choose(const Situation& now) const {
    struct Sample {
        int takeoff;
        Foresight foresight;
        bool onward;
    };
    struct Best {
        double score = -1.0;
        Choice choice;
    };
    // The best window of each fate she may settle for: Safe, Hit, Unseen.
    std::array<Best, 3> best;

    struct Way {
        Maneuver::Approach approach;
        int backSteps;
    };
    constexpr std::array<Way, 4> Ways{{{Maneuver::Approach::Run, 0},
                                       {Maneuver::Approach::Stop, 0},
                                       {Maneuver::Approach::Back, 30},
                                       {Maneuver::Approach::Back, 60}}};
    std::vector<Body> trail;
    std::vector<Sample> samples;
    float pastTrouble = now.position.x + MinProgress;  // set by the first way, Run
    for (const Way& way : Ways) {
        Maneuver base;
        base.approach = way.approach;
        base.backSteps = way.backSteps;
        trail.clear();
        const Foresight alone =
            play(now, base, {now.position, now.velocity, 0}, 0, Lookahead + way.backSteps, &trail);
        // The take-off must come while she still stands, before running on goes wrong.
        const int last =
            std::min(alone.fate == Foresight::Fate::Safe ? Lookahead + way.backSteps : alone.lastChance() + 1,
                     static_cast<int>(trail.size()) - 1);
        const int firstTakeoff = way.backSteps;
        // A move is worth making when it gets her past where running on goes wrong (a hop
        // that lands short of it only puts the trouble off), or on at all when nothing does.
        if (way.approach == Maneuver::Approach::Run)
            pastTrouble = alone.fate == Foresight::Fate::Safe || last < 0
                              ? now.position.x + MinProgress
                              : std::max(trail[static_cast<std::size_t>(last)].position.x, now.position.x) +
                                    MinProgress;
        for (const Pattern& pattern : Patterns) {
            // Room enough with a simpler move already: she looks no further.
            if (best[0].choice.windowSteps >= ComfortableWindow) break;
            Maneuver move = base;
            move.air = pattern.air;
            move.airSteps = pattern.airSteps;
            // The move with its take-off at step t, played from the way up to it.
            const auto tryAt = [&](int t) {
                move.takeoff = t;
                const Foresight f = play(now, move, trail[static_cast<std::size_t>(t)], t, t + 400, nullptr);
                return Sample{t, f, f.won || f.endX > pastTrouble};
            };
            samples.clear();
            for (int t = firstTakeoff; t <= last; t += CoarseStride) samples.push_back(tryAt(t));
            if (last >= firstTakeoff && samples.back().takeoff != last) samples.push_back(tryAt(last));

            for (std::size_t level = 0; level < best.size(); ++level) {
                if (level == 1 && now.health <= 1) continue;  // a hit she cannot afford
                const auto works = [&](const Sample& sample, bool won) {
                    return sample.onward && static_cast<std::size_t>(sample.foresight.fate) <= level &&
                           sample.foresight.won == won;
                };
                for (std::size_t i = 0; i < samples.size();) {
                    const bool won = samples[i].foresight.won;
                    if (!works(samples[i], won)) {
                        ++i;
                        continue;
                    }
                    std::size_t end = i;
                    while (end < samples.size() && works(samples[end], won)) ++end;
                    int low = samples[i].takeoff, high = samples[end - 1].takeoff;
                    // The window's true edges lie between samples; found step by step for the
                    // windows she would settle for at once.
                    if (level == 0) {
                        const int floor = i > 0 ? samples[i - 1].takeoff + 1 : firstTakeoff;
                        while (low > floor && works(tryAt(low - 1), won)) --low;
                        const int ceiling = end < samples.size() ? samples[end].takeoff - 1 : last;
                        while (high < ceiling && works(tryAt(high + 1), won)) ++high;
                    }
                    const int width = high - low + 1;
                    const int middle = (low + high) / 2;
                    const Sample& near = samples[std::min(
                        end - 1, i + static_cast<std::size_t>((middle - samples[i].takeoff) / CoarseStride))];
                    // Room first, then ground gained (two steps of room per cell); the flag above all.
                    const double score =
                        width + 2.0 * (near.foresight.endX - now.position.x) / TileSize + (won ? 1e6 : 0.0);
                    if (score > best[level].score) {
                        Maneuver chosen = base;
                        chosen.takeoff = middle;
                        chosen.air = pattern.air;
                        chosen.airSteps = pattern.airSteps;
                        best[level] = {score, {chosen, near.foresight, width}};
                    }
                    i = end;
                }
            }
        }
        // A way that leaves room to land safe is taken; the others are for when it does not.
        if (best[0].score >= 0.0) break;
        // Running on into the unseen, without a jump, is a leap of faith too.
        if (way.approach == Maneuver::Approach::Run && alone.fate == Foresight::Fate::Unseen &&
            alone.endX > now.position.x + MinProgress && best[2].score < 0.0)
            best[2] = {0.0, {base, alone, 0}};
    }
    for (const Best& b : best)
        if (b.score >= 0.0) {
            Choice choice = b.choice;
            choice.foresight = foresee(now, choice.move, choice.move.takeoff + 400);
            return choice;
        }
    return std::nullopt;
}
