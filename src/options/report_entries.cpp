/*
 * Passes one menu letter and the app to the matching report and keeps no state of its own.
 */
#include "options/report_entries.h"

#include "reports/headers.h"
#include "reports/list_reports.h"
#include "reports/pairing_cards.h"
#include "standings/side_reports.h"

namespace brevanto {

void RunReportEntry(App& app, char letter) {
    switch (letter) {
        case 'A': AlphabeticalPairingsList(app); break;
        case 'G': PairingCards(app); break;
        case 'H': PrintoutHeaders(app); break;
        // U and C share one report: true gives the individual upsets, false the cumulative ones.
        case 'U': UpsetReport(app, true); break;
        case 'C': UpsetReport(app, false); break;
        case 'M': FeesAndMemos(app); break;
        case 'P': PerformanceReport(app); break;
        // Only capitals match, so 'a' ends here too.
        default: break;
    }
}

}  // namespace brevanto
