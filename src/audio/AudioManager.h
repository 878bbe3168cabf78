#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "audio/AudioBackend.h"
#include "audio/MusicEntry.h"
#include "audio/SoundEntry.h"

// Keeps sounds and music under integer ids. Sounds and music share one id sequence, so an id
// names at most one entry, and ids are never handed out twice (not even after `remove`).
// Every operation that takes an id returns false, and does nothing, when no entry has it.
// Main thread only; music streams on the audio library's own threads.
class AudioManager {
public:
    AudioManager() = default;
    ~AudioManager();
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    // Decodes the whole file into memory. Returns the new id, or -1 when the file cannot be
    // decoded (the audio module prints why); a failed load uses up no id.
    int loadSound(const std::string& path);
    // Opens the file for streaming. Returns the new id, or -1 when it cannot be opened.
    int loadMusic(const std::string& path);

    bool play(int id);  // starts, restarts from the beginning, or resumes after pause
    bool stop(int id);
    bool pause(int id);  // keeps the place, so play resumes there
    // true: starts over at the end, for music loops.
    bool setLoop(int id, bool loop);
    // Whether the entry exists and is playing now (not paused, not stopped, not over).
    bool playing(int id) const;
    // Percent: 0 is silent, 100 is full. Values outside that range (and NaN) are clamped,
    // since the audio library rejects a negative gain.
    bool setVolume(int id, float volume);
    bool setPosition(int id, const glm::vec3& position);
    // true: the position is taken relative to the listener, so the source follows it.
    bool setRelativeToListener(int id, bool relative);
    // Stops and destroys the entry; the ids of the other entries stay valid.
    bool remove(int id);
    // Destroys every sound, then every music. Ids still continue from `nextId`.
    void clear();

    // Whether the audio module has a device to play on. A load opens it; without one every
    // source stays silent (and the audio module complains at each call).
    static bool deviceOpen();
    // Percent, 0 to 100, applied over every source's own volume: 0 silences everything.
    void setGlobalVolume(float volume);
    // Places the listener at `position`, facing `orientation` applied to (0, 0, -1).
    void setListener(const glm::vec3& position, const glm::quat& orientation);

    int nextId = 0;                   // id of the next successful load
    std::vector<SoundEntry*> sounds;  // in load order; owned, deleted by remove/clear
    std::vector<MusicEntry*> musics;  // in load order; owned, deleted by remove/clear

private:
    // The sound with `id`, else the music with `id`, else null.
    snd::SoundSource* findSource(int id) const;
};

// The program's one audio manager. Constructed empty before main; opens no device until
// something is loaded.
extern AudioManager audio;
