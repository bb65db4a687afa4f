// The main-menu activities of this subsystem. Each reports its outcome in
// t.message_line.
#pragma once

#include "core/app.h"

namespace brevanto {

void RunSave(App& app);
void RunRetrieve(App& app);
void RunDirectory(App& app);
void RunIntroduction(App& app);
void RunOtherOptions(App& app);
void ReadStartupProfile(App& app);

}  // namespace brevanto
