// The dialogues over the tournament data file: save, retrieve and the
// directory of files. Each leaves its outcome in t.message_line.
#pragma once

#include "ui/app.h"
#include "platform/files.h"

namespace brevanto {

// Asks for a name (the default offered from FileStem and the round), asks
// before replacing an old file and writes the tournament. `fault` lets tests
// simulate a full disk.
void SaveTournament(App& app, const WriteFault& fault = {});
// Offers to save unsaved data, asks for a name (Home cycles the recent names,
// F6 shows the directory, "reset" empties the tournament) and reads the file.
void RetrieveTournament(App& app);
// Asks for a mask and lists the first 32 matching names in four columns;
// from the main menu it ends with a key wait.
void ShowDirectory(App& app, bool from_main_menu);

}  // namespace brevanto
