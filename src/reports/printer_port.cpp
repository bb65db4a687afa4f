/*
 * Sends a page eject as its own short print job, once the printer reports ready.
 */
#include "reports/printer_port.h"

namespace brevanto {

bool PrinterReady(App& app) { return app.printer.Ready(); }

bool EjectPage(App& app) {
    if (!PrinterReady(app)) return false;
    if (!app.printer.Open()) return false;
    bool ok = app.printer.Write("\f");
    // Close comes first in the test so that a failed write still closes the job.
    return app.printer.Close() && ok;
}

}  // namespace brevanto
