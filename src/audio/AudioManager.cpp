#include "audio/AudioManager.h"

#include "support/platform/Files.h"

#ifndef QV_OWN_MIXER
#include <AL/alc.h>
#endif

#include <algorithm>
#include <memory>

AudioManager audio;

namespace {

// Shared tail of both loads: the entry gets the next id and joins its list.
template <typename Entry>
int keep(std::unique_ptr<Entry> entry, std::vector<Entry*>& list, int& nextId) {
    entry->id = nextId++;
    list.push_back(entry.release());
    return list.back()->id;
}

// Erases and deletes the first entry with `id`; false when there is none.
template <typename Entry>
bool eraseFirst(std::vector<Entry*>& list, int id) {
    auto it = std::find_if(list.begin(), list.end(), [id](const Entry* e) { return e->id == id; });
    if (it == list.end()) return false;
    Entry* entry = *it;
    list.erase(it);
    delete entry;  // destroying a sound or music stops it
    return true;
}

// The audio module reads a directory as an endless empty file and never returns from it.
bool openable(const std::string& path) {
    return !platform::kindOf(path).directory;
}

// NaN fails >= and gives 0.
float toPercent(float volume) {
    return volume >= 0.f ? std::min(volume, 100.f) : 0.f;
}

// Runs `action` on the source when there is one; the result is whether there was.
template <typename Action>
bool applyTo(snd::SoundSource* source, Action action) {
    if (!source) return false;
    action(*source);
    return true;
}

}  // namespace

AudioManager::~AudioManager() {
    clear();
}

int AudioManager::loadSound(const std::string& path) {
    if (!openable(path)) return -1;
    auto entry = std::make_unique<SoundEntry>();
    if (!entry->buffer.loadFromFile(path)) return -1;
    entry->sound.setBuffer(entry->buffer);
    entry->sound.setRelativeToListener(false);
    return keep(std::move(entry), sounds, nextId);
}

int AudioManager::loadMusic(const std::string& path) {
    if (!openable(path)) return -1;
    auto entry = std::make_unique<MusicEntry>();
    if (!entry->music.openFromFile(path)) return -1;
    entry->music.setRelativeToListener(false);
    return keep(std::move(entry), musics, nextId);
}

snd::SoundSource* AudioManager::findSource(int id) const {
    for (SoundEntry* s : sounds)
        if (s->id == id) return &s->sound;
    for (MusicEntry* m : musics)
        if (m->id == id) return &m->music;
    return nullptr;
}

bool AudioManager::play(int id) {
    return applyTo(findSource(id), [](snd::SoundSource& s) { s.play(); });
}

bool AudioManager::stop(int id) {
    return applyTo(findSource(id), [](snd::SoundSource& s) { s.stop(); });
}

bool AudioManager::pause(int id) {
    return applyTo(findSource(id), [](snd::SoundSource& s) { s.pause(); });
}

bool AudioManager::setLoop(int id, bool loop) {
    // Looping is not a property of every source, only of sounds and music.
    for (SoundEntry* s : sounds) {
        if (s->id != id) continue;
        s->sound.setLoop(loop);
        return true;
    }
    for (MusicEntry* m : musics) {
        if (m->id != id) continue;
        m->music.setLoop(loop);
        return true;
    }
    return false;
}

bool AudioManager::playing(int id) const {
    const snd::SoundSource* source = findSource(id);
    return source && source->getStatus() == snd::SoundSource::Playing;
}

bool AudioManager::setVolume(int id, float volume) {
    const float percent = toPercent(volume);
    return applyTo(findSource(id), [percent](snd::SoundSource& s) { s.setVolume(percent); });
}

bool AudioManager::setPosition(int id, const glm::vec3& p) {
    return applyTo(findSource(id), [&p](snd::SoundSource& s) { s.setPosition(p.x, p.y, p.z); });
}

bool AudioManager::setRelativeToListener(int id, bool relative) {
    return applyTo(findSource(id), [relative](snd::SoundSource& s) { s.setRelativeToListener(relative); });
}

bool AudioManager::remove(int id) {
    return eraseFirst(sounds, id) || eraseFirst(musics, id);
}

void AudioManager::clear() {
    for (SoundEntry* s : sounds) delete s;
    sounds.clear();
    for (MusicEntry* m : musics) delete m;
    musics.clear();
}

bool AudioManager::deviceOpen() {
#ifdef QV_OWN_MIXER
    return mix::Mixer::shared().outputOpen();
#else
    // The audio module makes its context current only once it has opened a device.
    return alcGetCurrentContext() != nullptr;
#endif
}

void AudioManager::setGlobalVolume(float volume) {
    snd::Listener::setGlobalVolume(toPercent(volume));
}

void AudioManager::setListener(const glm::vec3& position, const glm::quat& orientation) {
    snd::Listener::setPosition(position.x, position.y, position.z);
    const glm::vec3 direction = orientation * glm::vec3(0.f, 0.f, -1.f);
    snd::Listener::setDirection(direction.x, direction.y, direction.z);
}
