/*
 * Refuses each request to open an output and gives the reason, so callers must handle null.
 */
#include "support/platform/AudioOutput.h"

std::unique_ptr<AudioOutput> AudioOutput::open(unsigned, Fill, std::string& why) {
    why = "the game's own mixer has no output on this platform";
    return nullptr;
}
