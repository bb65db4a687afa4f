/*
 * Blanks the message line and does the same for every letter.
 */
#include "files/report_entries.h"

namespace brevanto {

void RunReportEntry(App& app, char) { app.t.message_line.clear(); }

}  // namespace brevanto
