#include "files/activities.h"

#include "files/introduction.h"

namespace brevanto {

void RunIntroduction(App& app) { ShowIntroduction(app, IntroductionPlaces()); }

// Not built yet: each returns to the menu with a blank message line. Save,
// retrieve and the directory listing are in data_dialogues.cpp.
void RunOtherOptions(App& app) { app.t.message_line.clear(); }
void ReadStartupProfile(App& app) { app.t.message_line.clear(); }

}  // namespace brevanto
