#pragma once

#include <string>
#include <vector>

#include "app/level/RecoveryFile.h"
#include "ui/GForm.h"
#include "ui/GText.h"

class GameState;

// The title's word on unsaved changes an earlier run left in recovery files (RecoveryFile.h):
// a strip along the bottom of the window naming the newest, "Unsaved changes to Cave.lvl
// from 14:32 — R restores them, X discards". Hidden when there is none. Files that cannot be
// offered are said on standard error when the notice is made.
class RecoveryNotice {
public:
    static constexpr float TextScale = 2.f;

    // Looks for recovery files in the working directory.
    RecoveryNotice();
    // Puts the strip and its text into `state`'s layer `layer`; takes them out again.
    void addTo(GameState& state, unsigned layer);
    void removeFrom(GameState& state);

    // The recovery file named now; null when there is none.
    const recovery::Found* current() const { return files.empty() ? nullptr : &files.front(); }
    // Deletes the file named now and names the next one. False when it could not be deleted
    // (it is then no longer named, so the title does not ask twice).
    bool discardCurrent();
    // Lays the strip out along the bottom of a window `width` wide and `height` high.
    void place(float width, float height);

    GForm strip;
    GText text;

private:
    void show();

    std::vector<recovery::Found> files;  // newest first
};
