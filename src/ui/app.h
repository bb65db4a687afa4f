// What every activity is handed: the one tournament and the console, with
// the platform services. Owned by the program (or a test), never global.
#pragma once

#include <cstdint>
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

// What only the screen needs between activities; nothing of it is stored
// in the data file or read by the model.
struct UiState {
    std::uint8_t menu_index = 0;  // the main menu's lighted entry, 0..15
    // The colours changed: the main screen is drawn anew (and its image
    // saved again) instead of being restored from the old image.
    bool main_screen_stale = false;
    bool monochrome = false;  // the display shows no colours
};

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
    // A save during the activity wrote exactly *state_bytes to a data file.
    bool state_bytes_saved = false;
    UiState ui;

    Screen& scr() { return con.screen(); }
};

}  // namespace brevanto
