#pragma once

#include "audio/AudioBackend.h"

// A short sound decoded whole into memory. Owned by AudioManager; not copyable because
// `sound` points at this entry's own `buffer`.
struct SoundEntry {
    SoundEntry() = default;
    SoundEntry(const SoundEntry&) = delete;
    SoundEntry& operator=(const SoundEntry&) = delete;

    int id = -1;              // -1 until the load succeeds
    snd::SoundBuffer buffer;  // decoded samples; declared before `sound` so it outlives it
    snd::Sound sound;         // plays `buffer`
};
