#include "results/activities.h"

#include "reports/listing.h"
#include "results/board_line.h"
#include "results/pairings_listing.h"
#include "results/results_screen.h"

namespace brevanto {

void RunPairingsAndResults(App& app) { ShowPairingsEnterResults(app); }

void RunPrintPairings(App& app) {
    // Nothing is asked (and no file touched) when there is nothing to print.
    if (app.t.current_round == 0 || app.t.player_count == 0) {
        app.t.message_line = "No data to show.";
        return;
    }
    Listing out(app);
    if (!PickPrintDestination(app, out)) return;
    PrintPairings(app, out);
}

}  // namespace brevanto
