// M mutes and unmutes on every screen, but gives way to a play binding and to the
// rebinding prompt.
#include <gtest/gtest.h>

#include <SFML/Window/Keyboard.hpp>

#include "app/menus/GameRebind.h"
#include "app/menus/GameTitle.h"
#include "app/sound/MuteSwitch.h"
#include "ui/KeyBindings.h"
#include "ui/batch_capture.h"
#include "ui/menu_screens.h"

namespace {

using MuteSwitchTest = MenuScreensOn<BatchCapture>;

TEST_F(MuteSwitchTest, MTogglesUnlessBoundOrAsked) {
    const struct {
        const char* name;
        bool rebinding;
        bool jumpOnM;
        bool mutes;
    } cases[] = {
        {"title", false, false, true},
        {"jump bound to M", false, true, false},
        {"rebinding prompt", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set on each pass, so the row after "jump bound to M" gets Space back and is tested for
        // the prompt alone.
        keyJump = c.jumpOnM ? sf::Keyboard::M : sf::Keyboard::Space;
        if (c.rebinding)
            show(new GameRebind);
        else
            show(new GameTitle);
        // Puts the levels back to their defaults, so a mute left on by a failed row cannot spill
        // into the next.
        game.sound->setLevels(SoundLevels{});
        MuteSwitch mute(game);
        mute.onKey(sf::Keyboard::M);
        EXPECT_EQ(game.sound->levels().muted, c.mutes);
        EXPECT_EQ(mute.note.visible, c.mutes);
        if (c.mutes) {
            EXPECT_EQ(mute.note.getText(), "Muted");
        }
        // In the first row this press undoes the mute; in the other two it must be ignored like
        // the first, so all rows end unmuted.
        mute.onKey(sf::Keyboard::M);
        EXPECT_FALSE(game.sound->levels().muted);
        if (c.mutes) {
            EXPECT_EQ(mute.note.getText(), "Sound on");
        }
        for (int i = 0; i < MuteSwitch::NoteFrames; ++i) mute.update();
        EXPECT_FALSE(mute.note.visible);
    }
    // The last row already leaves Space here; this keeps it so if the rows are reordered.
    keyJump = sf::Keyboard::Space;
}

}  // namespace
