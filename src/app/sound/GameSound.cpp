#include "app/sound/GameSound.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <glm/gtc/quaternion.hpp>
#include <iostream>
#include <string>

#include "audio/AudioManager.h"
#include "support/platform/Files.h"

namespace {

// Why the audio module could not use `path`, in a few words.
std::string whyUnusable(const char* path) {
    const platform::FileKind kind = platform::kindOf(path);
    if (kind.error) return std::strerror(kind.error);
    if (kind.directory) return "is a directory";
    std::FILE* file = platform::openFile(path, "rb");
    if (!file) return std::strerror(errno);
    std::fclose(file);
    if (kind.size == 0) return "empty";
    return "not a sound the audio module can decode";
}

// The entry for `file`, or -1 with the file and the reason on standard error.
template <typename Load>
int loadOrSay(const char* file, Load load) {
    const int id = load(file);
    if (id < 0) std::cerr << "Sound \"" << file << "\" not loaded: " << whyUnusable(file) << std::endl;
    return id;
}

}  // namespace

GameSound::GameSound() {
    for (int& id : cueIds) id = -1;
    for (int& id : tuneIds) id = -1;
}

GameSound::~GameSound() {
    for (int id : cueIds) audio.remove(id);
    for (int id : tuneIds) audio.remove(id);
}

void GameSound::load() {
    for (int i = 0; i < static_cast<int>(Cue::Count); ++i) {
        const char* file = cueFile(static_cast<Cue>(i));
        cueIds[i] = loadOrSay(file, [](const char* f) { return audio.loadSound(f); });
        // Asked after the first load, since a load is what opens the device.
        if (i == 0 && !AudioManager::deviceOpen()) {
            std::cerr << "No audio device: the game runs without sound" << std::endl;
            audio.remove(cueIds[0]);
            cueIds[0] = -1;
            return;
        }
        // Heard where the listener is, wherever the listener has gone.
        audio.setRelativeToListener(cueIds[i], true);
    }
    // Thrown clouds are placed in the world, against the listener (cueAt).
    audio.setRelativeToListener(cueIds[static_cast<int>(Cue::Throw)], false);
    for (Tune tune : {Tune::Menu, Tune::Play, Tune::Play2, Tune::Play3}) {
        const int id = loadOrSay(tuneFile(tune), [](const char* f) { return audio.loadMusic(f); });
        tuneIds[static_cast<int>(tune)] = id;
        audio.setLoop(id, true);
        audio.setRelativeToListener(id, true);
    }
    applyLevels();
}

void GameSound::cue(Cue c) {
    const int i = static_cast<int>(c);
    if (i >= 0 && i < static_cast<int>(Cue::Count)) audio.play(cueIds[i]);
}

void GameSound::cueAt(Cue c, glm::vec2 source, glm::vec2 listener) {
    const int i = static_cast<int>(c);
    if (i < 0 || i >= static_cast<int>(Cue::Count)) return;
    // Audio space: x to the right, y up, the listener facing -z along the screen.
    const auto toAudio = [](glm::vec2 p) { return glm::vec3(p.x, -p.y, 0.f) / PixelsPerUnit; };
    audio.setListener(toAudio(listener), glm::quat(1.f, 0.f, 0.f, 0.f));
    audio.setPosition(cueIds[i], toAudio(source));
    audio.play(cueIds[i]);
}

void GameSound::music(Tune tune) {
    if (tune == playing) return;
    audio.stop(tuneIds[static_cast<int>(playing)]);
    playing = tune;
    musicPaused = musicLowered = false;
    applyLevels();
    audio.play(tuneIds[static_cast<int>(playing)]);
}

void GameSound::pauseMusic(bool paused) {
    if (paused == musicPaused) return;
    musicPaused = paused;
    const int id = tuneIds[static_cast<int>(playing)];
    if (paused)
        audio.pause(id);
    else
        audio.play(id);  // from where it paused
}

void GameSound::lowerMusic(bool lowered) {
    if (lowered == musicLowered) return;
    musicLowered = lowered;
    applyLevels();
}

void GameSound::setLevels(const SoundLevels& next) {
    SoundOut::setLevels(next);
    applyLevels();
}

void GameSound::applyLevels() {
    audio.setGlobalVolume(levels().muted ? 0.f : 100.f);
    for (int id : cueIds) audio.setVolume(id, static_cast<float>(levels().effects));
    const float music = static_cast<float>(levels().music) * (musicLowered ? LoweredMusic : 1.f);
    for (int id : tuneIds) audio.setVolume(id, music);
}
