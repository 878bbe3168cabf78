#pragma once

#include <cstddef>

// Global operator new calls since the program started, counted by the replaced global
// allocation functions in bench_support.cpp (every benchmark links it). Thread-safe; take
// the difference around the code under measure.
std::size_t allocationCount();
