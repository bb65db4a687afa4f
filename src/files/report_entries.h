#pragma once

#include "core/app.h"

namespace brevanto {

// Runs the smaller report behind letter A, G, H, U, C, M or P of the report options.
void RunReportEntry(App& app, char letter);

}  // namespace brevanto
