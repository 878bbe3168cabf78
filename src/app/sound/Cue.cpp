/*
 * Ties effects and tunes to their file names, effects through an array indexed by enum value and
 * tunes through a switch, which the reverse lookup from name to play tune also uses.
 */
#include "app/sound/Cue.h"

const char* cueFile(Cue cue) {
    // Must keep the order of Cue: LastHeart is 4, so it gets "Death.wav". The assert below checks
    // the count, not the order.
    static const char* const files[] = {"Jump.wav",       "Land.wav",       "Stomp.wav",  "Hit.wav",
                                        "Death.wav",      "Flag.wav",       "Throw.wav",  "Checkpoint.wav",
                                        "Pause.wav",      "Resume.wav",     "SlowOn.wav", "SlowOff.wav",
                                        "Hover.wav",      "Press.wav",      "Bound.wav",  "Saved.wav",
                                        "SaveFailed.wav", "RouteFound.wav", "NoRoute.wav"};
    static_assert(sizeof files / sizeof files[0] == static_cast<int>(Cue::Count), "one file per cue");
    const int i = static_cast<int>(cue);
    return i >= 0 && i < static_cast<int>(Cue::Count) ? files[i] : nullptr;
}

const char* tuneFile(Tune tune) {
    switch (tune) {
        case Tune::Menu:
            return "MenuMusic.ogg";
        case Tune::Play:
            return "PlayMusic.ogg";
        case Tune::Play2:
            return "PlayMusic2.ogg";
        case Tune::Play3:
            return "PlayMusic3.ogg";
        default:
            return nullptr;
    }
}

Tune playTuneOf(const std::string& file) {
    // Menu is not tried, so "MenuMusic.ogg" gives Play. None and Count must stay out, since their
    // null name cannot be compared with a string.
    for (const Tune tune : {Tune::Play, Tune::Play2, Tune::Play3})
        if (file == tuneFile(tune)) return tune;
    return Tune::Play;
}
