// The main-menu activities of this subsystem. Each reports its outcome in
// t.message_line.
#pragma once

#include <string>

#include "ui/app.h"

namespace brevanto {

void RunSave(App& app);
void RunRetrieve(App& app);
void RunDirectory(App& app);

}  // namespace brevanto
