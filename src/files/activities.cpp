#include "files/activities.h"

namespace brevanto {

// Not built yet: returns to the menu with a blank message line. Save,
// retrieve and the directory listing are in data_dialogues.cpp, the options
// in options_menu.cpp and profile_dialogues.cpp.
void RunIntroduction(App& app) { app.t.message_line.clear(); }

}  // namespace brevanto
