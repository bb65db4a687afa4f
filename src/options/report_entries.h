// The entries of the report options menu, by their letters. The menu does
// its own guards (no players; no round paired for A; no complete round for
// U, C and P) before it calls here.
#pragma once

#include "ui/app.h"

namespace brevanto {

// A alphabetical pairings, G pairing cards, H headers, U and C individual
// and cumulative upsets, M fees and memos, P performance ratings; any other
// letter does nothing.
void RunReportEntry(App& app, char letter);

}  // namespace brevanto
