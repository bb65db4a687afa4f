#include "results/activities.h"

namespace brevanto {

// Not built yet: each returns to the menu with a blank message line.
void RunPairingsAndResults(App& app) { app.t.message_line.clear(); }
void RunPrintPairings(App& app) { app.t.message_line.clear(); }

}  // namespace brevanto
