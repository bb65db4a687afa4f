// The main-menu activities of this subsystem. Each reports its outcome in
// t.message_line.
#pragma once

#include "ui/app.h"

namespace brevanto {

void RunRegistration(App& app);
void RunWithdrawDeleteReenter(App& app);
void RunRevisePlayerData(App& app);

}  // namespace brevanto
