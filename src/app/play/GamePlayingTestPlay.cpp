// The playing state's side of the editor's test play: leaving the editor for it and coming
// back.
#include "app/play/GamePlaying.h"

void GamePlaying::startTestPlay() {
    if (!editor.startTestPlay()) return;
    editMode = false;
    pressAgainToAct();  // an arrow held to pan does not run Jane
    // The test is for playing: a pause left on in the editor waits until it is over.
    pausedBeforeTest = paused;
    paused = toggles.pause = false;
    pauseOverlay.setColour(0.f, 0.f, 0.f, 0.f);
}

void GamePlaying::endTestPlay(TestPlay::End how) {
    editor.endTestPlay(how);
    editMode = true;
    pressAgainToAct();  // an arrow held to play does not pan the editor
    paused = pausedBeforeTest;
    toggles.pause = false;
    pauseOverlay.setColour(0.f, 0.f, 0.f, paused ? 0.5f : 0.f);
}
