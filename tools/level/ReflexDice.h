#pragma once

#include <cstdint>
#include <random>

// The chance in a person's play, all of it from one seed: the same seed plays the same on
// every machine (mt19937's numbers are fixed by the standard; its distributions are not,
// so none is used).
class ReflexDice {
public:
    explicit ReflexDice(std::uint32_t seed) : random(seed) {}

    // Steps of play (FixedStep each) a reaction takes: a time drawn evenly from
    // [fastestMs, slowestMs] milliseconds, rounded up to whole steps.
    int reactionSteps(int fastestMs, int slowestMs);
    // An error of judgement within [-limit, limit], small ones likelier than large ones
    // (the sum of two even draws: a triangle peaking at 0).
    float misjudge(float limit);

private:
    // A draw from [0, 1).
    double unit() { return static_cast<double>(random()) / 4294967296.0; }

    std::mt19937 random;
};
