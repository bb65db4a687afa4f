/*
 * Writes the current round's pairings to a listing that is already open, headings first and then
 * the board lines. With no round or no players the listing is abandoned before anything is
 * written.
 */
#include "results/pairings_listing.h"

#include "model/text.h"
#include "results/board_line.h"

namespace brevanto {

void PrintPairings(App& app, Listing& out) {
    Tournament& t = app.t;
    if (t.current_round == 0 || t.player_count == 0) {
        out.Abandon();
        t.message_line = "No data to show.";
        return;
    }
    out.BeginListing();
    out.Line(Centered(t.tournament_title.View()));
    out.Line();
    out.Line(Centered("Time controls : " + t.time_controls.Str()));
    out.Line();
    out.Line();
    out.Line(Centered("Pairings for round " + std::to_string(t.current_round) + "."));
    out.Line();
    out.Line(std::string(t.team_tournament ? "              White                                 Black"
                                           : "           White                             Black") +
             "                Board");
    // Counts the lines written above: four with text and four blank.
    out.SetHeadingLines(8);
    for (const PairingRow& row : BuildPairingRows(t)) {
        if (!out.BeforeItem()) return;
        const int b = row.board;
        // Board 1 also leaves remainder 1, so it is tested first; board 6 gets 3 blanks and board
        // 7 gets 1.
        int blanks = b == 1 ? 2 : (b % 5 == 1 ? 3 : 1);
        for (int i = 0; i < blanks; ++i) out.Line();
        out.Line(row.line);
    }
    out.EndListing();
}

}  // namespace brevanto
