// The headers of the printed listings: the tournament title and the time
// controls, edited on the dialogue line.
#pragma once

#include "ui/app.h"

namespace brevanto {

// Asks for the title, then for the time controls (whatever the first
// answer); Enter keeps what was typed, Esc the old text.
void PrintoutHeaders(App& app);

}  // namespace brevanto
