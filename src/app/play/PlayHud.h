#pragma once

#include <string>
#include <vector>

#include "app/play/MessagePlace.h"
#include "ui/GForm.h"
#include "ui/GText.h"

// What the player reads over the world, in window pixels (layer 4, after the pause
// overlay): hit points as hearts, the level's name at the start, the pause lines, the
// slow-motion marker, the end message (with the run's time after a win, and what comes next
// after a death when play goes on) and the marker of a replay. Every line is made once; a frame only
// switches lines on and off and rewrites the hearts in place, so it allocates nothing.
class PlayHud : public GForm {
public:
    enum class Ending { None, Won, Died, Spiked };  // Died: out of hit points
    enum class PadNotice { None, Connected, Disconnected };

    static constexpr int MaxHearts = 3;
    static constexpr char FullHeart = '\x7f';  // font glyphs of our own, past '~'
    static constexpr char EmptyHeart = '\x80';
    static constexpr float HintGap = 36.f;       // window pixels between the two pause hints
    static constexpr float LevelNameY = 64.f;    // window pixels from the top, under the hearts
    static constexpr float RetryHintGap = 12.f;  // window pixels between a death's message and its hint

    PlayHud();

    // Shows `health` hearts filled of MaxHearts, the pause lines while paused, the marker
    // while slowed, and the ending's message once there is one (a death's with the retry
    // hint under it, when one is set).
    void show(int health, bool paused, bool slowed, Ending ending);
    // The win's message names the run's time: "Level complete! 1:12.4" (runTimeText).
    void setRunTime(const std::string& time);
    // What a death's message says comes next ("Back to the checkpoint"); empty: nothing.
    void setRetryHint(const std::string& text);
    // "Controller connected" or "Controller disconnected" under the pause lines, or neither.
    void showPadNotice(PadNotice notice);
    // The "Replay" marker under the slow-motion one, while a recorded run plays back.
    void showReplayMarker(bool shown) { replayMarker.visible = shown; }
    // The level's name (set once with setText), centred under the hearts, or not.
    void showLevelName(bool shown) { levelName.visible = shown; }
    // What the end message must not cover (Jane, the flag), design pixels: it stays in the
    // middle when that is clear, and otherwise moves up or down to the nearest clear row.
    void keepEndingClearOf(std::vector<ScreenBox> boxes) { endingClearOf = std::move(boxes); }

    // The visible lines, the centred ones centred in this form (the window); no quad.
    void draw(GHandler& handler) override;
    void drawShape(GHandler&) override {}

    GText hearts{0};
    GText pausedTitle{0};
    GText resumeHint{0};
    GText quitHint{0};
    GText slowMarker{0};
    GText wonMessage{0};
    GText diedMessage{0};
    GText spikedMessage{0};
    GText retryHint{0};
    GText padConnected{0};
    GText padDisconnected{0};
    GText replayMarker{0};
    GText levelName{0};

private:
    std::vector<ScreenBox> endingClearOf;
    bool retryHintSet = false;
};
