#include "pairing/activities.h"

namespace brevanto {

// Not built yet: each returns to the menu with a blank message line.
void RunMakePairings(App& app) { app.t.message_line.clear(); }

}  // namespace brevanto
