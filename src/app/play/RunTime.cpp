/*
 * Formats a time in whole tenths: 72.46 seconds become 72460 milliseconds, then 724 tenths,
 * "1:12.4"; negative times give "0:00.0".
 */
#include "app/play/RunTime.h"

#include <cmath>
#include <cstdio>

std::string runTimeText(double seconds) {
    const long long milliseconds = seconds > 0.0 ? std::llround(seconds * 1000.0) : 0;
    const long long tenths = milliseconds / 100;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld.%lld", tenths / 600, tenths / 10 % 60, tenths % 10);
    return text;
}
