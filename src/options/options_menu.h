// The options menus of Shift-F6: the five-choice menu, the format and
// pairing settings (each line with its value in brackets, one change per
// visit) and the report options, the door to the smaller reports. Every
// dialogue leaves one message in t.message_line and returns; none loops.
#pragma once

#include <string>

#include "ui/app.h"

namespace brevanto {

// The bracketed values the menus show.
std::string OnOffMarker(std::uint8_t flag);           // "[ON]" / "[OFF]"
std::string NumberingMarker(std::uint8_t mode);       // "[PAIR]" / "[RANK]"
std::string CrossTableSortMarker(int sort);           // "[PAIR NUM]" / "[ALPHA]" / "[STANDINGS]"
std::string ByeValueMarker(int value);                // "[HALF]" / "[FULL]" / nothing for 0
std::string ByeStrictnessMarker(int strictness);      // "[STRICT]" / "[MEDIUM]" / "[RELAXED]"
std::string TeamPairingMarker(std::uint8_t team);     // "[TEAM]" / "[REGULAR]"

// Shift-F6. Reading a profile with colours in it, or leaving the colour
// settings, sets app.ui.main_screen_stale.
void OptionsMenu(App& app);
// The main-menu activity of Shift-F6: the options menu.
void RunOtherOptions(App& app);
void FormatOptions(App& app);
void PairingOptions(App& app);
void ReportOptions(App& app);

}  // namespace brevanto
