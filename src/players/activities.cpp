#include "players/activities.h"

namespace brevanto {

// Not built yet: each returns to the menu with a blank message line.
void RunRegistration(App& app) { app.t.message_line.clear(); }
void RunWithdrawDeleteReenter(App& app) { app.t.message_line.clear(); }
void RunRevisePlayerData(App& app) { app.t.message_line.clear(); }

}  // namespace brevanto
