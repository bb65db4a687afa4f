/*
 * Turns a loaded tournament into reports through a table: a kind's name finds an entry whose
 * functions write a listing or build a web page. Small adapters give the differing report writers
 * one signature, and where they check first that there is something to show, a refusal leaves its
 * reason in app.t.message_line. ListingBytes runs a listing into memory, and the two text
 * functions convert those bytes to UTF-8, whole or in slices.
 */
#include "cli/reports.h"

#include <algorithm>
#include <array>

#include "cli/html_page.h"
#include "platform/cp437.h"
#include "results/board_line.h"
#include "results/pairings_listing.h"
#include "standings/cross_table.h"
#include "reports/list_reports.h"
#include "reports/pairing_cards.h"
#include "standings/standings_list.h"
#include "standings/standings_menu.h"
#include "standings/team_standings.h"

namespace brevanto {

namespace {

// Complete standings by score with the chosen tie breaks; one method is
// what the interactive entry gives after its default answers.
StandingsChoice StandingsFor(App& app, const ReportRequest& request) {
    return CalculateChainStandings(app.t, request.tie_breaks);
}

// Like the two checks after it, sets message_line whenever it answers false, so a caller has only
// to return.
bool HasPlayers(App& app) {
    if (app.t.player_count > 0) return true;
    app.t.message_line = "No players registered.";
    return false;
}

bool HasPairings(App& app) {
    if (app.t.current_round > 0 && app.t.player_count > 0) return true;
    app.t.message_line = "No data to show.";
    return false;
}

bool HasTeams(App& app) {
    // Players are asked for first, so an empty team tournament is told that it has no players.
    if (!HasPlayers(app)) return false;
    if (app.t.team_tournament) return true;
    app.t.message_line = "Not a team tournament.";
    return false;
}

void PairingsListing(App& app, Listing& out, const ReportRequest&) { PrintPairings(app, out); }
std::optional<std::string> PairingsHtml(App& app, const ReportRequest&) {
    if (!HasPairings(app)) return std::nullopt;
    return PairingsPage(app.t, BuildPairingRows(app.t));
}

void StandingsListing(App& app, Listing& out, const ReportRequest& request) {
    DumpStandings(app, out, StandingsFor(app, request));
}
std::optional<std::string> StandingsHtml(App& app, const ReportRequest& request) {
    if (!HasPlayers(app)) return std::nullopt;
    StandingsChoice choice = StandingsFor(app, request);
    return StandingsPage(app.t, choice);
}

void CrossTableListing(App& app, Listing& out, const ReportRequest&) { DumpCrossTable(app, out); }
std::optional<std::string> CrossTableHtml(App& app, const ReportRequest&) {
    if (!HasPlayers(app)) return std::nullopt;
    return CrossTablePage(app.t, BuildCrossTableOrder(app.t));
}

void TeamsListing(App& app, Listing& out, const ReportRequest&) {
    if (!HasTeams(app)) {
        // Gives up the open listing with nothing written. ListingBytes then finds it not finished
        // and returns nothing, with the reason HasTeams left.
        out.Abandon();
        return;
    }
    DumpTeamStandings(app, out, kWholeTeam);
}
std::optional<std::string> TeamsHtml(App& app, const ReportRequest&) {
    if (!HasTeams(app)) return std::nullopt;
    return TeamStandingsPage(app.t, BuildTeamTable(app.t, kWholeTeam));
}

void AlphaListing(App& app, Listing& out, const ReportRequest&) {
    if (!HasPairings(app)) {
        out.Abandon();
        return;
    }
    WriteAlphabeticalPairings(app, out);
}
std::optional<std::string> AlphaHtml(App& app, const ReportRequest&) {
    if (!HasPairings(app)) return std::nullopt;
    return AlphaPairingsPage(app.t, BuildAlphaPairingRows(app.t));
}

// Every player's card, as a dump answered "no" to padding with form feeds
// (where two cards fit on a page, a form feed still ends each sheet of two).
void CardsListing(App& app, Listing& out, const ReportRequest& request) {
    if (!HasPlayers(app)) {
        out.Abandon();
        return;
    }
    CardRun run;
    run.all_players = true;
    // Only a negative count means the default; 0 is a real answer and gives cards without round
    // rows.
    run.rounds = request.card_rows < 0 ? DefaultCardRows(app.t) : request.card_rows;
    WritePairingCards(app, out, run);
}

// The two flags are takes_tie_break and takes_card_rows, in that order. The null page function of
// the cards must be tested before a call, as the report command does.
constexpr std::array kKinds{
    ReportKind{"pairings", false, false, PairingsListing, PairingsHtml},
    ReportKind{"standings", true, false, StandingsListing, StandingsHtml},
    ReportKind{"crosstable", false, false, CrossTableListing, CrossTableHtml},
    ReportKind{"teams", false, false, TeamsListing, TeamsHtml},
    ReportKind{"alpha", false, false, AlphaListing, AlphaHtml},
    ReportKind{"cards", false, true, CardsListing, nullptr},
};

}  // namespace

int DefaultCardRows(const Tournament& t) {
    // Round 0 gives 1 row, round 7 gives 7, and a round past kMaxCardRounds gives kMaxCardRounds.
    return std::clamp<int>(t.current_round, 1, kMaxCardRounds);
}

std::span<const ReportKind> ReportKinds() { return kKinds; }

// Matches the exact spelling, case included. The pointer leads into the static table, so it stays
// valid and nobody frees it.
const ReportKind* FindReportKind(std::string_view name) {
    for (const ReportKind& kind : kKinds)
        if (kind.name == name) return &kind;
    return nullptr;
}

std::optional<std::string> ListingBytes(App& app, const ReportKind& kind, const ReportRequest& request) {
    std::string bytes;
    Listing out(app);
    out.OpenMemory(bytes);
    // Cleared first, so a message left from earlier work cannot pass for this report's reason.
    app.t.message_line.clear();
    kind.write_listing(app, out, request);
    // Closes a listing that its writer left open. One already ended still counts as finished,
    // which the next test relies on.
    out.Abandon();
    if (!out.Finished()) return std::nullopt;
    return bytes;
}

std::string ListingToText(std::string_view listing) {
    std::string text;
    AppendCp437AsUtf8(text, listing, PageControls::kDropped);
    return text;
}

bool ListingToTextPieces(std::string_view listing, const std::function<bool(std::string_view)>& write,
                         std::size_t slice) {
    std::string piece;
    while (!listing.empty()) {
        // At least one byte is taken, so a slice of 0 still moves forward. With a slice of 4, the
        // bytes "abc", CR, LF, "d" start at n = 4, which the loop below widens to 5, leaving "d"
        // for the next piece. Code page 437 has one byte per character, so a cut never splits one.
        std::size_t n = std::min(std::max<std::size_t>(slice, 1), listing.size());
        // A CR and the byte after it stay in one slice: the CR of a CR LF is
        // dropped, a CR without one is kept.
        while (n < listing.size() && listing[n - 1] == '\r') ++n;
        piece.clear();
        AppendCp437AsUtf8(piece, listing.substr(0, n), PageControls::kDropped);
        if (!write(piece)) return false;
        listing.remove_prefix(n);
    }
    return true;
}

}  // namespace brevanto
