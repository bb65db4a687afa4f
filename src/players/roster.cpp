#include "players/roster.h"

namespace brevanto {

// Placeholders until registration is built.
int ShowRoster(App&, int page) { return page; }
void ShowRosterTitle(App&) {}

}  // namespace brevanto
