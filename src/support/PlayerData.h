#pragma once

#include <string>
#include <vector>

// Brings the installed data files into a player's own folder before the game starts there
// (the game reads and writes only its working directory). A file that is missing, or that
// differs from the installed one, is copied, so an update takes effect; a level (".lvl")
// already there is the player's, who may have changed it in the editor, and is never
// overwritten. Each copy replaces its file whole (support/AtomicFile.h). The folder is made
// when missing. False with the file and the reason in `error` at the first failure.
bool refreshPlayerData(const std::string& installed, const std::string& player, std::string& error);
