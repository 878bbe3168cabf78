#pragma once

#include <cstdint>

// The game's one fixed update step: 16 666 µs, one sixtieth of a second in SFML's
// microsecond time. Every update of play, the route search and every tool that replays the
// game's physics steps by it.
constexpr std::int64_t FixedStepMicroseconds = 16666;
constexpr float FixedStep = static_cast<float>(FixedStepMicroseconds) / 1e6f;  // seconds
