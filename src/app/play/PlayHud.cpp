/*
 * Keeps the texts shown over the world and places them afresh at each draw. The constructor makes
 * them all hidden; show() then picks the visible ones from the state of play, while the pad
 * notice, replay marker and level name have switches of their own. draw() measures what is
 * visible, since centring and right alignment need the widths, and moves an ending's message off
 * the boxes it must keep clear of before the form draws its children.
 */
#include "app/play/PlayHud.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>

#include "app/Game.h"
#include "ui/KeyChars.h"

namespace {

// The pause key's letter for the hint; the binding may have been changed before play.
std::string pauseKeyLabel() {
    const char typed = keyToChar(keyPause, false);
    // The cast matters because isalnum is undefined for negative char values. A key that types no
    // letter or digit gets the words below.
    if (std::isalnum(static_cast<unsigned char>(typed)))
        return std::string(1, static_cast<char>(std::toupper(typed)));
    return "Pause key";
}

void setUp(GText& line, const std::string& text, float scale, glm::vec4 colour) {
    line.setText(text);
    line.textScale = scale;
    line.colour = colour;
    line.pickMode = 0;  // never takes a click from the world or the editor
    line.visible = false;
}

}  // namespace

PlayHud::PlayHud() {
    relWidth = relHeight = 1.f;
    pickMode = 0;
    const glm::vec4 white(1.f, 1.f, 1.f, 1.f);
    // Filling the row to MaxHearts here fixes the length that show() later indexes into.
    setUp(hearts, std::string(MaxHearts, FullHeart), 3.f, {0.85f, 0.08f, 0.12f, 1.f});
    setUp(pausedTitle, "Paused", 4.f, white);
    // Two texts keep the gap between them: the layout folds runs of spaces into one.
    setUp(resumeHint, pauseKeyLabel() + ": resume", 2.f, {0.85f, 0.85f, 0.85f, 1.f});
    setUp(quitHint, "Escape: quit", 2.f, {0.85f, 0.85f, 0.85f, 1.f});
    setUp(slowMarker, "Slow", 2.f, {0.15f, 0.2f, 0.45f, 1.f});
    setUp(wonMessage, "Level complete!", 4.f, {1.f, 0.9f, 0.3f, 1.f});
    setUp(diedMessage, "Jane is out of hit points.", 3.f, white);
    setUp(spikedMessage, "Jane touched the spikes.", 3.f, white);
    setUp(retryHint, "", 2.f, {0.85f, 0.85f, 0.85f, 1.f});
    setUp(padConnected, "Controller connected", 2.f, white);
    setUp(padDisconnected, "Controller disconnected", 3.f, white);
    setUp(replayMarker, "Replay", 2.f, {0.45f, 0.1f, 0.1f, 1.f});
    setUp(levelName, "", 3.f, {0.15f, 0.2f, 0.45f, 1.f});
    levelName.position.y = LevelNameY;
    hearts.position = {12.f, 12.f, 0.f};
    slowMarker.position.y = 14.f;
    replayMarker.position.y = 40.f;
    for (GText* line :
         {&hearts, &pausedTitle, &resumeHint, &quitHint, &slowMarker, &wonMessage, &diedMessage,
          &spikedMessage, &retryHint, &padConnected, &padDisconnected, &replayMarker, &levelName}) {
        // The form holds pointers to its own members, so a new text must join this list to be
        // drawn with the others.
        children.push_back(line);
        line->parent = this;
    }
}

// Sets the visibility of these lines anew on each call, so nothing lingers from an earlier state.
// An ending takes precedence over the pause lines and the slow marker.
void PlayHud::show(int health, bool paused, bool slowed, Ending ending) {
    // Rewritten in place: the one word keeps its length, so nothing is allocated.
    std::string& row = hearts.words.front();
    // A health of 2 gives two full hearts and an empty one. Values outside 0 to MaxHearts just
    // give a row all empty or all full, as the loop never leaves the row.
    for (int i = 0; i < MaxHearts; ++i)
        row[static_cast<std::size_t>(i)] = i < health ? FullHeart : EmptyHeart;
    hearts.visible = true;
    pausedTitle.visible = resumeHint.visible = quitHint.visible = paused && ending == Ending::None;
    slowMarker.visible = slowed && ending == Ending::None;
    wonMessage.visible = ending == Ending::Won;
    diedMessage.visible = ending == Ending::Died;
    spikedMessage.visible = ending == Ending::Spiked;
    // Reads the two flags set just above, so it has to follow them; a win never shows the hint.
    retryHint.visible = retryHintSet && (diedMessage.visible || spikedMessage.visible);
}

void PlayHud::setRunTime(const std::string& time) {
    wonMessage.setText("Level complete! " + time);
}

void PlayHud::setRetryHint(const std::string& text) {
    retryHint.setText(text);
    // Only remembered here: the hint appears or goes at the next show().
    retryHintSet = !text.empty();
}

void PlayHud::showPadNotice(PadNotice notice) {
    padConnected.visible = notice == PadNotice::Connected;
    padDisconnected.visible = notice == PadNotice::Disconnected;
}

// Positions follow the form's current width and height, so a changed window size is picked up by
// the next draw.
void PlayHud::draw(GHandler& handler) {
    const float middle = std::round(height / 2.f);
    pausedTitle.position.y = middle - 50.f;
    resumeHint.position.y = quitHint.position.y = middle;
    wonMessage.position.y = diedMessage.position.y = spikedMessage.position.y = middle - 16.f;
    padDisconnected.position.y = middle + 50.f;
    padConnected.position.y = 14.f;
    // Measured before drawing; measuring binds the font, as drawing it does next.
    for (GText* line : {&pausedTitle, &wonMessage, &diedMessage, &spikedMessage, &retryHint, &padConnected,
                        &padDisconnected, &levelName}) {
        // A hidden line may keep an old width, which is why the code below uses the retry hint's
        // width only while it is visible.
        if (!line->visible) continue;
        line->layoutText(handler, false);
        line->position.x = std::round((width - line->width) / 2.f);
    }
    // One line of 8-pixel glyph cells, with the retry hint's line under it when it shows:
    // the two keep clear of Jane and the flag together.
    const float hintHeight = retryHint.visible ? RetryHintGap + 8.f * retryHint.textScale : 0.f;
    // show() makes at most one of these visible, so the shared retry hint is placed once.
    for (GText* line : {&wonMessage, &diedMessage, &spikedMessage})
        if (line->visible) {
            const float lineHeight = 8.f * line->textScale;
            // A death's message at scale 3 is 24 high and the hint adds 12 + 16, so the block is
            // 52 high and the hint starts 36 below its top. The wider of the two lines sets the
            // width.
            const glm::vec2 block(std::max(line->width, retryHint.visible ? retryHint.width : 0.f),
                                  lineHeight + hintHeight);
            // Replaces the default height given above, which serves here as the row to try first.
            line->position.y = messageTop(block, {width, height}, middle - 16.f, endingClearOf);
            retryHint.position.y = line->position.y + lineHeight + RetryHintGap;
        }
    if (resumeHint.visible) {
        resumeHint.layoutText(handler, false);
        quitHint.layoutText(handler, false);
        // The two hints are centred as one piece. In a width of 800, hints of 200 and 180 start at
        // 192 and 428, leaving 192 free on either side.
        resumeHint.position.x = std::round((width - resumeHint.width - HintGap - quitHint.width) / 2.f);
        quitHint.position.x = resumeHint.position.x + resumeHint.width + HintGap;
    }
    if (slowMarker.visible) {
        slowMarker.layoutText(handler, false);
        // Aligned to the right edge, so the left edge depends on the width just measured.
        slowMarker.position.x = width - slowMarker.width - 14.f;
    }
    if (replayMarker.visible) {
        replayMarker.layoutText(handler, false);
        replayMarker.position.x = width - replayMarker.width - 14.f;
    }
    // Comes last because the children are drawn where the lines above have put them.
    GForm::draw(handler);
}
