#pragma once

#include <string>

// Every sound effect of the game, and the music loops. The files live in the working
// directory under the names cueFile and tuneFile give.
enum class Cue {
    Jump,
    Land,
    Stomp,
    Hit,
    LastHeart,
    Flag,
    Throw,
    Checkpoint,  // a checkpoint's flag rises
    Pause,
    Resume,
    SlowOn,
    SlowOff,
    Hover,
    Press,
    Bound,
    Saved,
    SaveFailed,
    RouteFound,
    NoRoute,
    Count
};

// The menus' theme and play's three tunes (the level list says which level plays which).
enum class Tune { None, Menu, Play, Play2, Play3, Count };

// "Jump.wav" and so on; null for Count.
const char* cueFile(Cue cue);
// "MenuMusic.ogg", "PlayMusic.ogg", "PlayMusic2.ogg", "PlayMusic3.ogg"; null for None and
// Count.
const char* tuneFile(Tune tune);
// The play tune whose file is `file`; Play for any other name (a level the list does not
// name, or names with music the game does not have).
Tune playTuneOf(const std::string& file);
