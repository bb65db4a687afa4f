// Pairing cards: the director's paper record of one player, a ruled table
// with a row per round (colour, opponent, game score, running total, two
// blank tie-break columns) and a footer for name, address, USCF id and
// money. The card lines are built by plain functions; the writer sends them
// to the open listing (screen, printer or file) and handles the screen's
// pauses and the sheet separation of a printed run.
#pragma once

#include <string>

#include "ui/app.h"
#include "reports/listing.h"

namespace brevanto {

// Round rows a card can show (blank rows are left for rounds to come).
inline constexpr int kMaxCardRounds = 24;

// One card run, as the dialogue settles it.
struct CardRun {
    bool all_players = false;
    int rank = 0;      // the one player when !all_players
    int rounds = 0;    // round rows, 0..kMaxCardRounds
    bool pad = false;  // formfeeds between printed cards (asked above 8 rows)
};

// Lines of a card (CP437 bytes, without line ends).
std::string CardHeading(const Tournament& t, int rank);
std::string CardRoundRow(const Tournament& t, int rank, int r);
// Lines a card takes: heading, three head lines, two per round row, the
// closing line and eleven footer lines.
inline int CardHeight(int rounds) { return 2 * rounds + 16; }
// Two cards share a sheet when twice the card fits in the body lines.
bool TwoCardsToASheet(const Tournament& t, int rounds);

// The whole dialogue of the report options' G entry.
void PairingCards(App& app);
// Writes the cards of `run` to the open output and closes it; no questions
// (the screen's pauses apart). A run with a rank or a row count out of range
// writes nothing and leaves "Invalid pick.". The message line ends blank, or "Dumping
// aborted.", "Cancelled." (Esc at a screen pause) or the output's failure.
void WritePairingCards(App& app, Listing& out, const CardRun& run);

}  // namespace brevanto
