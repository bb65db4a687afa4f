// What every activity is handed: the one tournament and the console, with
// the platform services. Owned by the program (or a test), never global.
#pragma once

#include "core/tournament.h"
#include "platform/console.h"
#include "platform/printer.h"
#include "platform/services.h"

namespace brevanto {

struct App {
    Tournament& t;
    Console& con;
    Printer& printer;
    Clock& clock;
    Random& rng;

    Screen& scr() { return con.screen(); }
};

}  // namespace brevanto
