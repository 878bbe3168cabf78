// Arbitrary bytes as a recovery file of "Level.lvl": refused with a reason and the level
// untouched, or read into a level whose recovery bytes are exactly the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/level/RecoveryFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    LevelFile level;
    level.player = {1.f, 2.f};
    const LevelFile before = level;
    std::string error;
    if (!recovery::parse(bytes, "Level.lvl", level, error)) {
        if (error.empty() || level != before) std::abort();
        return 0;
    }
    // Whole and checked: it is exactly what the writer makes of the level read.
    if (recovery::bytesOf(level, "Level.lvl") != bytes) std::abort();
    return 0;
}
