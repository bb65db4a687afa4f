#include "files/activities.h"

#include "files/introduction.h"

namespace brevanto {

// Save, retrieve and the directory listing are in data_dialogues.cpp, the
// options in options_menu.cpp and profile_dialogues.cpp.
void RunIntroduction(App& app) { ShowIntroduction(app, IntroductionPlaces()); }

}  // namespace brevanto
