#include "standings/activities.h"

#include "reports/listing.h"
#include "standings/cross_table.h"
#include "standings/standings_list.h"
#include "standings/standings_menu.h"
#include "standings/team_standings.h"

namespace brevanto {

// Team totals are shown only in a team tournament, and only when the kind
// question of this entry chose them.
namespace {
bool TeamTotalsChosen(const Tournament& t, const StandingsChoice& choice) {
    return t.team_tournament && choice.team_totals;
}
}  // namespace

// Show standings: in a team tournament the kind question comes first, and
// team totals skip the tie-break menu.
void RunShowStandings(App& app) {
    StandingsChoice choice;
    if (app.t.team_tournament && PickStandingsKind(app, choice)) return;
    if (TeamTotalsChosen(app.t, choice)) {
        ShowTeamStandings(app, choice.players_per_team);
        return;
    }
    if (PrepareStandings(app, choice)) return;
    ShowStandings(app, choice);
}

// Print/Dump standings: the output is chosen and opened first, and closed
// unwritten when a later question is cancelled.
void RunPrintStandings(App& app) {
    Listing out(app);
    if (!PickPrintDestination(app, out)) return;
    StandingsChoice choice;
    if (app.t.team_tournament && PickStandingsKind(app, choice)) {
        out.Abandon();
        return;
    }
    if (TeamTotalsChosen(app.t, choice)) {
        DumpTeamStandings(app, out, choice.players_per_team);
        return;
    }
    if (PrepareStandings(app, choice)) {
        out.Abandon();
        return;
    }
    DumpStandings(app, out, choice);
}

void RunShowCrossTable(App& app) { ShowCrossTable(app); }

void RunPrintCrossTable(App& app) {
    Listing out(app);
    if (!PickPrintDestination(app, out)) return;
    DumpCrossTable(app, out);
}

}  // namespace brevanto
