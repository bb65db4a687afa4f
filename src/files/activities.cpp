#include "files/activities.h"

namespace brevanto {

// Not built yet: each returns to the menu with a blank message line.
void RunSave(App& app) { app.t.message_line.clear(); }
void RunRetrieve(App& app) { app.t.message_line.clear(); }
void RunDirectory(App& app) { app.t.message_line.clear(); }
void RunIntroduction(App& app) { app.t.message_line.clear(); }
void RunOtherOptions(App& app) { app.t.message_line.clear(); }
void ReadStartupProfile(App& app) { app.t.message_line.clear(); }

}  // namespace brevanto
