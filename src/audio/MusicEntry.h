#pragma once

#include "audio/AudioBackend.h"

// A music track streamed from its file while it plays. Owned by AudioManager.
struct MusicEntry {
    int id = -1;       // -1 until the file is opened
    snd::Music music;  // keeps the file open for streaming; not copyable
};
