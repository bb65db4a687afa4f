// The main-menu activities of this subsystem. Each reports its outcome in
// t.message_line.
#pragma once

#include "ui/app.h"

namespace brevanto {

void RunShowStandings(App& app);
void RunPrintStandings(App& app);
void RunShowCrossTable(App& app);
void RunPrintCrossTable(App& app);

}  // namespace brevanto
