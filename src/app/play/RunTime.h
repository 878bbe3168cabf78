#pragma once

#include <string>

// The time of a run as the end message names it: minutes, then seconds and tenths,
// "1:12.4". The tenths are cut, as a stopwatch shows them, after rounding to the
// millisecond, so that a sum of frame steps a hair under a tenth still counts it.
std::string runTimeText(double seconds);
