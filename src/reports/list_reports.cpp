/*
 * Builds the player lines of two lists and sends them to the paged screen or into a listing. Each
 * entry function returns early when there is nothing to list, asks for the destination and hands
 * ShowOrWrite one callback per route. On the screen DrawListFrame must come first, as PageLines
 * writes into the window it leaves selected. Both routes take a player's text from the same line
 * builder.
 */
#include "reports/list_reports.h"

#include <algorithm>

#include "ui/toolkit.h"
#include "reports/format.h"

namespace brevanto {

namespace {

// The board of `rank` in the current pairing table, 0 when board numbers
// are off or the player sits at none.
int BoardOf(const Tournament& t, int rank) {
    if (!t.board_numbers) return 0;
    // Boards count from 1, and the second bound keeps a board count above the table's capacity
    // from reading past it. The number returned is the one stored with the pairing, not the index
    // b.
    for (int b = 1; b <= t.board_count && b <= kPairingCapacity; ++b)
        if (t.pairing[b].white == rank || t.pairing[b].black == rank) return t.pairing[b].board_number;
    return 0;
}

// The separator is the only difference between the routes: '.' on the screen, ',' in the listing.
// After a rank of up to three digits it stands in column 25 (3 + 1 + 20 characters before it).
std::string MemoLine(const Tournament& t, int rank, char separator) {
    const PlayerRecord& pr = t.P(rank);
    return RightAligned(rank, 3) + " " + DottedName(pr.name.View()) + separator + pr.fees_memo.Str();
}

}  // namespace

void DrawListFrame(App& app, int head_column, std::string_view head, int left, int right) {
    Screen& s = app.scr();
    SetWindow(app, kFullScreen);
    s.ClearWindow();
    SetColorRole(app, kHeader);
    WriteAt(app, "", 1, 1);
    s.GotoXY(head_column, 1);
    s.Write(head);
    PromptLine(app, Centered("Page up/Page down      ESC - Main menu."));
    SetColorRole(app, kNormal);
    DrawFrame(s, left, 2, right, 24, kSingleFrame);
    // Narrowed only after the frame is drawn in full-screen coordinates. Rows 3 to 23 are the 21
    // rows ScreenPager counts on. With left = 9 a row starts in column 10 and its name, five
    // characters on, in column 15, the head column passed for the pairings.
    SetWindow(app, Rect{left + 1, 3, right - 1, 23});
}

void PageLines(App& app, int count, const std::function<std::string(int)>& line) {
    bool done = false;
    // The pager may move i back, so only `done` ends the loop. With a count of 0 nothing is
    // written and the pager waits for Esc.
    for (int i = 1; !done;) {
        if (i <= count) {
            app.scr().Write(line(i) + "\r\n");
            ++i;
        }
        HideCursor(app);
        ScreenPager(app, i, done, count);
    }
    SetWindow(app, kFullScreen);
}

AlphaPairingRow BuildAlphaPairingRow(const Tournament& t, int rank) {
    const PlayerRecord& pr = t.P(rank);
    // Clamped so that a round number out of range cannot index outside the player's rounds.
    const RoundEntry& e = pr.rounds[std::clamp<int>(t.current_round, 0, kMaxRounds)];
    AlphaPairingRow row;
    row.rank = rank;
    row.name = pr.name.Str();
    row.colour = e.color > 0 ? 'W' : e.color < 0 ? 'B' : '-';
    row.board = BoardOf(t, rank);
    // Only an opponent within 1..player_count has a record to take a name from; for other values
    // the bye list decides the text.
    if (e.opponent >= 1 && e.opponent <= t.player_count)
        row.opponent = t.P(e.opponent).name.Str();
    else
        row.opponent = InByeList(t, rank) ? "bye" : "---";
    return row;
}

std::vector<AlphaPairingRow> BuildAlphaPairingRows(const Tournament& t) {
    std::vector<AlphaPairingRow> rows;
    // A negative count would turn into a huge size when cast, hence the floor of 0.
    rows.reserve(static_cast<std::size_t>(std::max(0, static_cast<int>(t.player_count))));
    for (int i = 1; i <= t.player_count; ++i) rows.push_back(BuildAlphaPairingRow(t, t.alpha_order[i]));
    return rows;
}

std::string AlphaPairingLine(const AlphaPairingRow& row) {
    std::string line = RightAligned(row.rank, 3) + "  " + DottedName(row.name) + "  ";
    line += row.colour;
    line += "   ";
    // Both forms are six characters wide, so the opponent starts in column 38 with or without a
    // board.
    line += row.board < 1 ? std::string("  -   ") : RightAligned(row.board, 3) + "   ";
    return line + row.opponent;
}

void AlphabeticalPairingsList(App& app) {
    Tournament& t = app.t;
    t.message_line.clear();
    if (t.current_round == 0 || t.player_count == 0) return;
    const OutputDestination dest = PickDestination(app);
    if (dest == OutputDestination::kCancelled) return;
    ShowOrWrite(
        app, dest, [&] { ShowAlphabeticalPairings(app); }, [&](Listing& out) { WriteAlphabeticalPairings(app, out); });
}

void ShowAlphabeticalPairings(App& app) {
    const Tournament& t = app.t;
    DrawListFrame(app, 15, "Name                Color Board Opponent", 9, 72);
    // Built once before paging, so going back a page does not search the pairing table again for
    // each player.
    const std::vector<AlphaPairingRow> rows = BuildAlphaPairingRows(t);
    PageLines(app, t.player_count, [&](int i) { return AlphaPairingLine(rows[static_cast<std::size_t>(i - 1)]); });
}

void WriteAlphabeticalPairings(App& app, Listing& out) {
    Tournament& t = app.t;
    t.message_line.clear();
    out.BeginListing();
    out.Line(Centered(t.tournament_title.Str() + " Alphabetical Pairings List"));
    out.Line();
    out.Line("     Name                Color Board Opponent");
    out.Line();
    // Must match the four lines written above. The headings are not repeated after a page break,
    // where the count restarts at 0.
    out.SetHeadingLines(4);
    const std::vector<AlphaPairingRow> rows = BuildAlphaPairingRows(t);
    for (int i = 1; i <= t.player_count; ++i) {
        // On false the output is already closed, so the writer returns without EndListing.
        if (!out.BeforeItem()) return;
        out.Line(AlphaPairingLine(rows[static_cast<std::size_t>(i - 1)]));
        // A gap after every fifth player helps the eye along the wall sheet.
        if (i % 5 == 0) out.Line();
        out.ItemSpacing();
    }
    out.EndListing();
}

void FeesAndMemos(App& app) {
    Tournament& t = app.t;
    t.message_line.clear();
    if (t.player_count == 0) return;
    const OutputDestination dest = PickDestination(app);
    if (dest == OutputDestination::kCancelled) return;
    ShowOrWrite(app, dest, [&] { ShowFeesAndMemos(app); }, [&](Listing& out) { WriteFeesAndMemos(app, out); });
}

void ShowFeesAndMemos(App& app) {
    const Tournament& t = app.t;
    DrawListFrame(app, 20, "     Name                 Fees/Memo", 20, 64);
    PageLines(app, t.player_count, [&](int i) { return MemoLine(t, i, '.'); });
    app.t.message_line.clear();
}

void WriteFeesAndMemos(App& app, Listing& out) {
    Tournament& t = app.t;
    t.message_line.clear();
    out.BeginListing();
    out.Line();
    out.Line();
    out.Line(Centered(t.tournament_title.Str() + " Fees and Memos"));
    out.Line();
    out.Line("    Name                 Fees/Memo");
    out.Line();
    // The title, the column heads and four empty lines make 6.
    out.SetHeadingLines(6);
    for (int i = 1; i <= t.player_count; ++i) {
        if (!out.BeforeItem()) return;
        out.Line(MemoLine(t, i, ','));
        out.ItemSpacing();
    }
    out.EndListing();
}

}  // namespace brevanto
