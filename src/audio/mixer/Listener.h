#pragma once

#include "audio/mixer/Mixer.h"

namespace mix {

// The program's listener on the shared mixer, called as SFML's is.
struct Listener {
    static void setGlobalVolume(float percent) { Mixer::shared().setGlobalVolume(percent); }
    static float getGlobalVolume() { return Mixer::shared().globalVolume(); }
    static void setPosition(float x, float y, float z) { Mixer::shared().setListenerPosition({x, y, z}); }
    static sf::Vector3f getPosition() { return Mixer::shared().listenerPosition(); }
    static void setDirection(float x, float y, float z) { Mixer::shared().setListenerDirection({x, y, z}); }
    static sf::Vector3f getDirection() { return Mixer::shared().listenerDirection(); }
};

}  // namespace mix
