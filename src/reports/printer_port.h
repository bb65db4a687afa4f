// Printer operations shared by every printed report.
#pragma once

#include "ui/app.h"

namespace brevanto {

// Ready, not busy, paper in, no error.
bool PrinterReady(App& app);
// Sends a form feed to the printer; false (and nothing sent) when it is not
// ready or the job fails.
bool EjectPage(App& app);

}  // namespace brevanto
