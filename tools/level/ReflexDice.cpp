/*
 * Turns draws from one shared generator into delays and errors, so reordering calls changes the
 * results.
 */
#include "ReflexDice.h"

#include <cmath>

#include "world/FixedStep.h"

int ReflexDice::reactionSteps(int fastestMs, int slowestMs) {
    // Both ends count: 200 to 300 spans 101 values.
    const auto span = static_cast<std::uint32_t>(slowestMs - fastestMs + 1);
    const int ms = fastestMs + static_cast<int>(random() % span);
    return static_cast<int>(std::ceil(ms * 1000.0 / FixedStepMicroseconds));
}

float ReflexDice::misjudge(float limit) {
    return static_cast<float>((unit() + unit() - 1.0) * limit);
}
