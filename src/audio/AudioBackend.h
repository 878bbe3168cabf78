#pragma once

// The audio library the manager plays through, chosen at build time: SFML's audio module
// (on OpenAL) where it is built, else the game's own mixer (audio/mixer: Windows, where
// OpenAL is not to be had). Both are reached as `snd::`, with the same names and calls.
#ifdef QV_OWN_MIXER
#include "audio/mixer/Listener.h"
#include "audio/mixer/Music.h"
#include "audio/mixer/Sound.h"
namespace snd = mix;
#else
#include <SFML/Audio/Listener.hpp>
#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
namespace snd = sf;
#endif
