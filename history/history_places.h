#pragma once

#include <string>

namespace mordwick {

// Where the history of an image lives: beside it, named after it (game.smc.history), or, where the
// image's folder cannot be written, in the user's data folder ($XDG_DATA_HOME/mordwick, by default
// ~/.local/share/mordwick; %LOCALAPPDATA%\Mordwick on Windows) under the image's file name and
// the first 12 hex digits of the SHA-256 of its full path (game.smc-1f2e3d4c5b6a.history). The
// image's path is made absolute and its links followed first, so that every spelling of one file
// finds one history.
struct HistoryPlaces {
    std::string beside;
    std::string inDataFolder;
};
HistoryPlaces historyPlaces(const std::string& imagePath);

// Makes the data folder when it is missing; throws RomError when it cannot.
void makeDataFolder();

}
