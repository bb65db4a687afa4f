// What every activity is handed: the one tournament and the console, with
// the platform services. Owned by the program (or a test), never global.
#pragma once

#include <string>

#include "model/tournament.h"
#include "platform/console.h"
#include "platform/printer.h"
#include "platform/services.h"

namespace brevanto {

// Debug builds (the sanitizer runs among them) check the program's own
// consistency as it runs.
#ifdef NDEBUG
inline constexpr bool kDebugBuild = false;
#else
inline constexpr bool kDebugBuild = true;
#endif

struct App {
    Tournament& t;
    Console& con;
    Printer& printer;
    Clock& clock;
    Random& rng;
    // Where the recovery file of this run is written; empty = none (tests
    // point it at a scratch folder or leave it off).
    std::string recovery_path;
    // Check the tournament after every main-menu activity and throw
    // InvariantBroken when it is not valid (the key soak). Debug builds check
    // anyway and abort.
    bool check_invariants = false;
    // The data-file bytes of the tournament as the activity running now
    // found it (the recovery file's encoding after the last activity), or
    // null: a save made before anything changed writes them instead of
    // encoding the same state again.
    const std::string* state_bytes = nullptr;

    Screen& scr() { return con.screen(); }
};

}  // namespace brevanto
