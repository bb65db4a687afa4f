#include "standings/activities.h"

namespace brevanto {

// Not built yet: each returns to the menu with a blank message line.
void RunShowStandings(App& app) { app.t.message_line.clear(); }
void RunPrintStandings(App& app) { app.t.message_line.clear(); }
void RunShowCrossTable(App& app) { app.t.message_line.clear(); }
void RunPrintCrossTable(App& app) { app.t.message_line.clear(); }

}  // namespace brevanto
