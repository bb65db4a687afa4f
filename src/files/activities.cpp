#include "files/activities.h"

namespace brevanto {

// Not built yet: each returns to the menu with a blank message line. Save,
// retrieve and the directory listing are in data_dialogues.cpp.
void RunIntroduction(App& app) { app.t.message_line.clear(); }
void RunOtherOptions(App& app) { app.t.message_line.clear(); }
void ReadStartupProfile(App& app) { app.t.message_line.clear(); }

}  // namespace brevanto
