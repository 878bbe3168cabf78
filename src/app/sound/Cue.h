#pragma once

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

enum class Tune { None, Menu, Play, Count };

// "Jump.wav" and so on; null for Count.
const char* cueFile(Cue cue);
// "MenuMusic.ogg", "PlayMusic.ogg"; null for None and Count.
const char* tuneFile(Tune tune);
