#include "players/activities.h"

namespace brevanto {

// Not built yet: returns to the menu with a blank message line.
void RunRevisePlayerData(App& app) { app.t.message_line.clear(); }

}  // namespace brevanto
