// The main-menu activities of this subsystem. Each reports its outcome in
// t.message_line.
#pragma once

#include <string>

#include "ui/app.h"

namespace brevanto {

void RunSave(App& app);
void RunRetrieve(App& app);
void RunDirectory(App& app);
void RunIntroduction(App& app);
// Shift-F6: the options menu (options_menu.cpp).
void RunOtherOptions(App& app);
// The options profile read at start-up, before the main screen is drawn:
// silent when the file is missing (profile_dialogues.cpp).
void ReadStartupProfile(App& app, const std::string& path = "swiss.pro");

}  // namespace brevanto
