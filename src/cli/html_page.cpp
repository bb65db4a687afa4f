#include "cli/html_page.h"

#include <algorithm>
#include <array>

#include "model/result_codes.h"
#include "ui/toolkit.h"
#include "platform/cp437.h"
#include "reports/format.h"
#include "standings/cross_table.h"
#include "standings/standings_menu.h"

namespace brevanto {

namespace {

constexpr std::string_view kStyle =
    "body{font-family:\"DejaVu Sans\",Arial,sans-serif;margin:1.5em;color:#000;background:#fff}\n"
    "h1{font-size:1.4em;margin:0 0 .2em}\n"
    "h2{font-size:1.1em;font-weight:normal;margin:0 0 1em}\n"
    "table{border-collapse:collapse}\n"
    "th,td{border:1px solid #888;padding:.15em .45em;white-space:nowrap}\n"
    "th{background:#e8e8e8;text-align:left}\n"
    "td.num{text-align:right}\n"
    ".table{overflow-x:auto}\n"
    // A phone (390 px and the like): smaller type, tighter cells and names
    // that may wrap, so a table of a few rounds shows its totals without
    // scrolling; a wider one scrolls sideways in its own box, the page not.
    "@media screen and (max-width:600px){\n"
    "  body{margin:.5em;font-size:13px}\n"
    "  th,td{padding:.1em .2em}\n"
    "  td.name{white-space:normal}\n"
    "}\n"
    "@media print{\n"
    "  .table{overflow:visible}\n"
    "  @page{margin:12mm}\n"
    "  body{margin:0;font-size:8pt}\n"
    "  table{width:100%}\n"
    "  th,td{padding:.1em .25em}\n"
    "  thead{display:table-header-group}\n"
    "  tr{break-inside:avoid}\n"
    "}\n";

// What a byte needs on its way into a page: nothing (copied as it is), an
// entity (& < > " '), or, in a CP437 text, its UTF-8 form (every byte but
// printable ASCII and the controls that pass through, tab, LF, FF and CR).
enum ByteNeed : unsigned char { kAsIs, kEntity, kConverted };

constexpr bool NeedsEntity(int b) { return b == '&' || b == '<' || b == '>' || b == '"' || b == '\''; }

// `cp437`: the table of a CP437 text; else that of bytes taken as they are.
constexpr std::array<ByteNeed, 256> ByteNeeds(bool cp437) {
    std::array<ByteNeed, 256> needs{};
    for (int b = 0; b < 256; ++b) {
        const bool plain = (b >= 32 && b < 127) || b == '\t' || b == '\n' || b == '\f' || b == '\r';
        needs[static_cast<std::size_t>(b)] = NeedsEntity(b) ? kEntity : plain || !cp437 ? kAsIs : kConverted;
    }
    return needs;
}
constexpr std::array<ByteNeed, 256> kCp437Needs = ByteNeeds(true);
constexpr std::array<ByteNeed, 256> kByteNeeds = ByteNeeds(false);

std::string_view EntityOf(char c) {
    switch (c) {
        case '&': return "&amp;";
        case '<': return "&lt;";
        case '>': return "&gt;";
        case '"': return "&quot;";
        default: return "&#39;";
    }
}

// One pass over the text: each run of bytes that need nothing is appended
// whole, so a name without any of them costs a scan and one append.
void AppendHtml(std::string& out, std::string_view text, const std::array<ByteNeed, 256>& needs) {
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at < end) {
        const char* run = at;
        while (at < end && needs[static_cast<unsigned char>(*at)] == kAsIs) ++at;
        out.append(run, static_cast<std::size_t>(at - run));
        if (at == end) return;
        if (needs[static_cast<unsigned char>(*at)] == kEntity) {
            out += EntityOf(*at++);
            continue;
        }
        run = at;
        while (at < end && needs[static_cast<unsigned char>(*at)] == kConverted) ++at;
        AppendCp437AsUtf8(out, std::string_view(run, static_cast<std::size_t>(at - run)));
    }
}

std::string_view Trimmed(std::string_view s) {
    const std::size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The cells of a row, each appended to the page: a plain one, a number
// (right-aligned on the page), and a player's name, which may wrap on a
// narrow screen.
constexpr std::string_view kTd = "<td>";
constexpr std::string_view kNumberTd = "<td class=\"num\">";
constexpr std::string_view kNameTd = "<td class=\"name\">";
constexpr std::string_view kEndTd = "</td>";
constexpr std::string_view kBreak = "<br>";

// A cell of `cp437` as it stands.
void TextTd(std::string& out, std::string_view open, std::string_view cp437) {
    out += open;
    AppendHtmlText(out, cp437);
    out += kEndTd;
}

// A cell of a listing cell's text (AppendCellText).
void CellTd(std::string& out, std::string_view open, std::string_view cp437) {
    out += open;
    AppendCellText(out, cp437);
    out += kEndTd;
}

void NumberTd(std::string& out, long value) {
    out += kNumberTd;
    AppendRightAligned(out, value, 0);
    out += kEndTd;
}

std::string Th(std::string_view text) { return "<th scope=\"col\">" + std::string(text) + "</th>"; }

// Under the heading of a page of scores: after which round they are.
std::string AfterRound(const Tournament& t) {
    return t.rounds_complete > 0 ? "after round " + std::to_string(t.rounds_complete) : "before round 1";
}

// A page around one table is written into one string: PageStart writes the
// event's title, the listing's own heading ("Standings : open"), `notes`
// (lines of HTML) between the heading and the table, and the table's head;
// the caller appends the body's rows (`rows` of about `row_size` bytes) and
// PageEnd closes it.
// A table of more than seven rounds is printed landscape (on either paper),
// where its cells keep a readable size.
std::string PageStart(const Tournament& t, std::string_view heading, std::string_view head_row, bool wide,
                      const std::vector<std::string>& notes, const PageFrame& frame, std::size_t rows,
                      std::size_t row_size) {
    std::string page;
    page.reserve(kStyle.size() + frame.head.size() + frame.top.size() + frame.bottom.size() + head_row.size() +
                 rows * row_size + 1024);
    page += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    // Phones lay the page out at their own width instead of a desktop's.
    page += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    page += "<title>";
    AppendHtmlText(page, t.tournament_title.Empty() ? t.file_base_name.View() : t.tournament_title.View());
    page += " - ";
    AppendHtmlText(page, heading);
    page += "</title>\n<style>\n";
    page += kStyle;
    if (wide) page += "@media print{@page{size:landscape}}\n";
    page += "</style>\n";
    page += frame.head;
    page += "</head>\n<body>\n";
    page += frame.top;
    if (!t.tournament_title.Empty()) {
        page += "<h1>";
        AppendHtmlText(page, t.tournament_title.View());
        page += "</h1>\n";
    }
    page += "<h2>";
    AppendHtmlText(page, heading);
    page += " : ";
    AppendHtmlText(page, t.file_base_name.View());
    page += "</h2>\n";
    for (const std::string& note : notes) {
        page += "<p>";
        page += note;
        page += "</p>\n";
    }
    page += "<div class=\"table\">\n<table>\n<thead>\n<tr>";
    page += head_row;
    page += "</tr>\n</thead>\n<tbody>\n";
    return page;
}

void PageEnd(std::string& page, const PageFrame& frame) {
    page += "</tbody>\n</table>\n</div>\n";
    page += frame.bottom;
    page += "</body>\n</html>\n";
}

}  // namespace

void AppendHtmlText(std::string& out, std::string_view cp437) { AppendHtml(out, cp437, kCp437Needs); }
void AppendHtmlEscaped(std::string& out, std::string_view text) { AppendHtml(out, text, kByteNeeds); }

namespace {

// A listing cell's text squeezed: blanks at either end dropped and each run
// of blanks inside made one, written at `at` (room for cp437.size() bytes);
// returns the end. `plain` tells whether every byte written is one a page
// shows as it is (nothing to escape or convert).
char* PutSqueezed(char* at, std::string_view cp437, bool& plain) {
    const char* in = cp437.data();
    const char* end = in + cp437.size();
    while (in < end && *in == ' ') ++in;
    while (end > in && end[-1] == ' ') --end;
    bool as_is = true;
    // Within [in, end) a blank is never the last byte: a run of them ends
    // before `end`.
    while (in < end) {
        const char c = *in++;
        as_is &= kCp437Needs[static_cast<unsigned char>(c)] == kAsIs;
        *at++ = c;
        if (c == ' ')
            while (*in == ' ') ++in;
    }
    plain = as_is;
    return at;
}

}  // namespace

void AppendCellText(std::string& out, std::string_view cp437) {
    // Squeezed on the stack (a listing's cell is short; a longer text gets
    // a buffer of its own), then appended whole when it is plain.
    char short_text[64];
    std::string long_text;
    char* squeezed = short_text;
    if (cp437.size() > sizeof short_text) {
        long_text.resize(cp437.size());
        squeezed = long_text.data();
    }
    bool plain = true;
    const char* end = PutSqueezed(squeezed, cp437, plain);
    const std::string_view text(squeezed, static_cast<std::size_t>(end - squeezed));
    if (plain)
        out += text;
    else
        AppendHtmlText(out, text);
}

std::string HtmlText(std::string_view cp437) {
    std::string out;
    AppendHtmlText(out, cp437);
    return out;
}

std::string HtmlEscaped(std::string_view text) {
    std::string out;
    AppendHtmlEscaped(out, text);
    return out;
}

std::string SimplePage(std::string_view title, std::string_view body_html, const PageFrame& frame) {
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" + std::string(title) +
           "</title>\n<style>\n" + std::string(kStyle) + "</style>\n" + frame.head + "</head>\n<body>\n" + frame.top +
           std::string(body_html) + frame.bottom + "</body>\n</html>\n";
}

std::string StandingsPage(const Tournament& t, const StandingsChoice& choice, const PageFrame& frame) {
    const int R = t.rounds_complete;
    std::string head = Th("No.") + Th("Name") + Th(t.team_tournament ? "Team" : "Rating");
    for (int r = 1; r <= R; ++r) head += Th("Rd " + std::to_string(r));
    if (R > 0) head += Th("Total");
    const std::string methods = ShownTieBreaks(choice);
    if (R > 0)
        for (char method : methods) head += Th(HtmlText(TieBreakMethodName(method)));
    std::vector<std::string> notes{AfterRound(t)};
    if (std::string chain = TieBreakChainLine(choice); !chain.empty()) notes.push_back(HtmlText(chain));
    std::string page = PageStart(t, choice.sort_by_team ? "Listings by Team" : "Standings", head, R > 7, notes, frame,
                                 static_cast<std::size_t>(t.player_count),
                                 80 + 16 * (static_cast<std::size_t>(R) + methods.size()));
    // The cells the listing also shows come from its writers, through `cell`.
    const std::vector<std::int16_t> positions = StandingsPositions(t, choice.order);
    char cell[std::max<std::size_t>({kLongestRoundCell, kLongestNumber, kLongestHalves})];
    auto written = [&](const char* end) { return std::string_view(cell, static_cast<std::size_t>(end - cell)); };
    for (int position = 1; position <= t.player_count; ++position) {
        const int p = choice.order[position];
        const PlayerRecord& pr = t.P(p);
        page += "<tr>";
        NumberTd(page, StandingsNumber(t, choice.order, position));
        TextTd(page, kNameTd, pr.name.View());
        // A team event shows the team code where the rating would be.
        CellTd(page, kNumberTd, t.team_tournament ? pr.team_code.View() : written(PutCrossTableRating(cell, t, p)));
        for (int r = 1; r <= R; ++r) CellTd(page, kTd, written(PutPrintedRoundCell(cell, t, positions, p, r)));
        if (R > 0) {
            CellTd(page, kNumberTd, written(PutHalves(cell, pr.score_after_round[R], 4, 1)));
            ForEachShownTieBreak(t, choice, p, [&](char method, int value) {
                CellTd(page, kNumberTd, written(PutTieBreakText(cell, method, value, 4)));
            });
        }
        page += "</tr>\n";
    }
    PageEnd(page, frame);
    return page;
}

std::string CrossTablePage(const Tournament& t, const std::vector<int>& order, const PageFrame& frame) {
    const int C = t.current_round;
    const int R = t.rounds_complete;
    std::string head = Th("No.") + Th("Name") + Th("Rating") + Th("ID") + Th("Team");
    for (int r = 1; r <= C; ++r) head += Th("Rd " + std::to_string(r));
    head += Th("Total");
    std::string page = PageStart(t, "Cross Table", head, C > 7, {AfterRound(t)}, frame,
                                 static_cast<std::size_t>(t.player_count), 120 + 20 * static_cast<std::size_t>(C));
    // Every cell the listing also shows is written by its cell writer into
    // `cell` and taken from there.
    char cell[std::max<std::size_t>({kLongestCrossTableCell, kLongestNumber, kLongestHalves})];
    auto written = [&](const char* end) { return std::string_view(cell, static_cast<std::size_t>(end - cell)); };
    for (int position = 1; position <= t.player_count; ++position) {
        const int x = order[static_cast<std::size_t>(position)];
        const PlayerRecord& pr = t.P(x);
        page += "<tr>";
        NumberTd(page, x);
        TextTd(page, kNameTd, pr.name.View());
        CellTd(page, kNumberTd, written(PutCrossTableRating(cell, t, x)));
        TextTd(page, kTd, Trimmed(pr.uscf_id.View()));
        TextTd(page, kTd, Trimmed(pr.team_code.View()));
        // Each round cell holds the colour and opponent above the running
        // score, squeezed straight into the table cell's markup and appended
        // at once; a text that needs escaping or converting (none of the
        // cell writers makes one today) goes through AppendHtmlText.
        for (int r = 1; r <= C; ++r) {
            char td[2 * kLongestCrossTableCell + 16];
            char* o = std::copy(kTd.begin(), kTd.end(), td);
            bool plain = true, score_plain = true;
            char* const opponent = o;
            o = PutSqueezed(o, written(PutOpponentCell(cell, t, x, r)), plain);
            const std::string_view opponent_text(opponent, static_cast<std::size_t>(o - opponent));
            std::string_view score_text;
            if (r <= R) {
                o = std::copy(kBreak.begin(), kBreak.end(), o);
                char* const score = o;
                o = PutSqueezed(o, written(PutScoreCell(cell, t, x, r)), score_plain);
                score_text = std::string_view(score, static_cast<std::size_t>(o - score));
            }
            o = std::copy(kEndTd.begin(), kEndTd.end(), o);
            if (plain && score_plain) {
                page.append(td, static_cast<std::size_t>(o - td));
                continue;
            }
            page += kTd;
            AppendHtmlText(page, opponent_text);
            if (r <= R) {
                page += kBreak;
                AppendHtmlText(page, score_text);
            }
            page += kEndTd;
        }
        CellTd(page, kNumberTd, written(PutCrossTableTotal(cell, t, x)));
        page += "</tr>\n";
    }
    PageEnd(page, frame);
    return page;
}

std::string PairingsPage(const Tournament& t, const std::vector<PairingRow>& rows,
                         const PageFrame& frame) {
    // Board numbers appear where the listing shows them; the result column
    // holds the two players' round marks once a result is in.
    const bool numbered = t.board_numbers != 0;
    std::string head = (numbered ? Th("Board") : "") + Th("White") + Th("Result") + Th("Black");
    std::string heading = "Pairings for round " + std::to_string(t.current_round);
    if (!t.time_controls.Empty()) heading += " (time controls " + t.time_controls.Str() + ")";
    std::string page = PageStart(t, heading, head, false, {}, frame, rows.size(), 120);
    auto side = [&](int rank) {
        page += kNameTd;
        if (rank == kByeMarker) {
            page += "bye";
        } else {
            const PlayerRecord& p = t.P(rank);
            AppendRightAligned(page, rank, 0);
            page += ' ';
            AppendHtmlText(page, p.name.View());
            if (t.team_tournament && p.HasTeam()) {
                page += " (";
                AppendHtmlText(page, Trimmed(p.team_code.View()));
                page += ')';
            }
        }
        page += kEndTd;
    };
    auto mark = [&](int rank) { return rank == kByeMarker ? ' ' : t.P(rank).round_mark; };
    for (const PairingRow& row : rows) {
        page += "<tr>";
        if (numbered) {
            page += kNumberTd;
            if (row.board_number > 0) AppendRightAligned(page, row.board_number, 0);
            page += kEndTd;
        }
        side(row.white);
        page += kTd;
        const char white = mark(row.white);
        const char black = mark(row.black);
        if (white != ' ' && (row.black == kByeMarker || black != ' ')) {
            AppendHtmlText(page, std::string_view(&white, 1));
            if (row.black != kByeMarker) {
                page += " - ";
                AppendHtmlText(page, std::string_view(&black, 1));
            }
        }
        page += kEndTd;
        side(row.black);
        page += "</tr>\n";
    }
    PageEnd(page, frame);
    return page;
}

namespace {

// Half points as a player reads them: "1", "½", "0", "1½".
void AppendPoints(std::string& out, int halves) {
    if (halves >= 2 || halves % 2 == 0) AppendRightAligned(out, halves / 2, 0);
    if (halves % 2 != 0) out += "\u00bd";
}

bool Forfeit(char code) { return MeaningOf(code).kind == ResultKind::kForfeit; }
bool Pending(char code) { return MeaningOf(code).kind == ResultKind::kPending; }

}  // namespace

std::string RoundResultsPage(const Tournament& t, int round, const std::vector<RoundResultRow>& rows,
                             const PageFrame& frame) {
    std::string head = Th("White") + Th("Result") + Th("Black");
    std::string page =
        PageStart(t, "Results of round " + std::to_string(round), head, false, {}, frame, rows.size(), 120);
    auto name = [&](int rank) {
        page += kNameTd;
        AppendRightAligned(page, rank, 0);
        page += ' ';
        AppendHtmlText(page, t.P(rank).name.View());
        if (t.team_tournament && t.P(rank).HasTeam()) {
            page += " (";
            AppendHtmlText(page, t.P(rank).TeamCodeText());
            page += ')';
        }
        page += kEndTd;
    };
    for (const RoundResultRow& row : rows) {
        page += "<tr>";
        name(row.white);
        page += kTd;
        if (!Pending(row.white_code) && !(row.black > 0 && Pending(row.black_code))) {
            AppendPoints(page, row.white_points);
            if (row.black > 0) {
                page += " - ";
                AppendPoints(page, row.black_points);
            }
            if (Forfeit(row.white_code) || Forfeit(row.black_code)) page += " forfeit";
        }
        page += kEndTd;
        if (row.black > 0) {
            name(row.black);
        } else {
            // Without an opponent: a bye that scores (full or half point),
            // else no game.
            const ResultCodeMeaning& alone = MeaningOf(row.white_code);
            page += kNameTd;
            page += alone.kind == ResultKind::kBye && alone.points > 0 ? "bye" : "no game";
            page += kEndTd;
        }
        page += "</tr>\n";
    }
    PageEnd(page, frame);
    return page;
}

std::string AlphaPairingsPage(const Tournament& t, const std::vector<AlphaPairingRow>& rows,
                         const PageFrame& frame) {
    std::string head = Th("No.") + Th("Name") + Th("Color") + Th("Board") + Th("Opponent");
    std::string page = PageStart(t, "Alphabetical Pairings List for round " + std::to_string(t.current_round), head,
                                 false, {}, frame, rows.size(), 130);
    for (const AlphaPairingRow& row : rows) {
        page += "<tr>";
        NumberTd(page, row.rank);
        TextTd(page, kNameTd, row.name);
        page += kTd;
        page += row.colour;
        page += kEndTd;
        if (row.board > 0) {
            NumberTd(page, row.board);
        } else {
            page += kNumberTd;
            page += '-';
            page += kEndTd;
        }
        TextTd(page, kTd, row.opponent);
        page += "</tr>\n";
    }
    PageEnd(page, frame);
    return page;
}

std::string TeamStandingsPage(const Tournament& t, const std::vector<TeamEntry>& teams,
                         const PageFrame& frame) {
    std::string head = Th("Place") + Th("Team") + Th("Score");
    std::string page = PageStart(t, "Team Standings", head, false, {AfterRound(t)}, frame, teams.size(), 80);
    for (std::size_t i = 1; i < teams.size(); ++i) {
        page += "<tr>";
        NumberTd(page, static_cast<long>(i));
        TextTd(page, kTd, Trimmed(teams[i].code));
        page += kNumberTd;
        AppendHalves(page, teams[i].score, 0, 1);
        page += kEndTd;
        page += "</tr>\n";
    }
    PageEnd(page, frame);
    return page;
}

}  // namespace brevanto
