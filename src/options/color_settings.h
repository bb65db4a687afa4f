// The colour settings: each colour role's text and background numbers
// stepped up and down while its own line shows the result, the defaults of
// the display, or Esc to put everything back.
#pragma once

#include "ui/app.h"

namespace brevanto {

// Changes the eight colour numbers of t.options and sets
// app.ui.main_screen_stale, since the main screen must be drawn in them.
void ColorSettings(App& app);

}  // namespace brevanto
