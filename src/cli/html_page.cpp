#include "cli/html_page.h"

#include "model/result_codes.h"
#include "ui/toolkit.h"
#include "platform/cp437.h"
#include "reports/format.h"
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

std::string Trimmed(std::string_view s) {
    std::size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    std::size_t b = s.find_last_not_of(' ');
    return std::string(s.substr(a, b - a + 1));
}

// Runs of blanks inside a cell become one ("W  9" as "W 9").
std::string CellText(std::string_view cp437) {
    std::string t = Trimmed(cp437), out;
    for (char c : t)
        if (c != ' ' || out.empty() || out.back() != ' ') out += c;
    return HtmlText(out);
}

std::string Td(std::string_view html, bool number = false) {
    return std::string(number ? "<td class=\"num\">" : "<td>") + std::string(html) + "</td>";
}

// A cell holding a player's name, which may wrap on a narrow screen.
std::string NameTd(std::string_view html) { return "<td class=\"name\">" + std::string(html) + "</td>"; }

std::string Th(std::string_view text) { return "<th scope=\"col\">" + std::string(text) + "</th>"; }

// Under the heading of a page of scores: after which round they are.
std::string AfterRound(const Tournament& t) {
    return t.rounds_complete > 0 ? "after round " + std::to_string(t.rounds_complete) : "before round 1";
}

// The page around one table: the event's title, the listing's own heading
// ("Standings : open"), and `notes` (lines of HTML) between the heading and
// the table.
// A table of more than seven rounds is printed landscape (on either paper),
// where its cells keep a readable size.
std::string Page(const Tournament& t, std::string_view heading, std::string_view head_row,
                 std::string_view body_rows, bool wide, const std::vector<std::string>& notes,
                 const PageFrame& frame) {
    std::string title = t.tournament_title.Empty() ? t.file_base_name.Str() : t.tournament_title.Str();
    std::string page = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    // Phones lay the page out at their own width instead of a desktop's.
    page += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    page += "<title>" + HtmlText(title) + " - " + HtmlText(heading) + "</title>\n";
    page += "<style>\n" + std::string(kStyle);
    if (wide) page += "@media print{@page{size:landscape}}\n";
    page += "</style>\n" + frame.head + "</head>\n<body>\n" + frame.top;
    if (!t.tournament_title.Empty()) page += "<h1>" + HtmlText(t.tournament_title.View()) + "</h1>\n";
    page += "<h2>" + HtmlText(heading) + " : " + HtmlText(t.file_base_name.View()) + "</h2>\n";
    for (const std::string& note : notes) page += "<p>" + note + "</p>\n";
    page += "<div class=\"table\">\n<table>\n<thead>\n<tr>" + std::string(head_row) + "</tr>\n</thead>\n<tbody>\n";
    page += body_rows;
    page += "</tbody>\n</table>\n</div>\n" + frame.bottom + "</body>\n</html>\n";
    return page;
}

}  // namespace

std::string HtmlText(std::string_view cp437) { return HtmlEscaped(Cp437ToUtf8(cp437)); }

std::string HtmlEscaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c; break;
        }
    }
    return out;
}

std::string SimplePage(std::string_view title, std::string_view body_html, const PageFrame& frame) {
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" + std::string(title) +
           "</title>\n<style>\n" + std::string(kStyle) + "</style>\n" + frame.head + "</head>\n<body>\n" + frame.top +
           std::string(body_html) + frame.bottom + "</body>\n</html>\n";
}

std::string StandingsPage(const Tournament& t, const StandingsChoice& choice,
                          const std::vector<StandingsRow>& rows,
                         const PageFrame& frame) {
    const int R = t.rounds_complete;
    std::string head = Th("No.") + Th("Name") + Th(t.team_tournament ? "Team" : "Rating");
    for (int r = 1; r <= R; ++r) head += Th("Rd " + std::to_string(r));
    if (R > 0) head += Th("Total");
    const std::string methods = ShownTieBreaks(choice);
    if (R > 0)
        for (char method : methods) head += Th(HtmlText(TieBreakMethodName(method)));
    std::string body;
    for (const StandingsRow& row : rows) {
        body += "<tr>" + Td(std::to_string(row.number), true) + NameTd(HtmlText(row.name)) + Td(CellText(row.rating), true);
        for (const std::string& cell : row.cells) body += Td(CellText(cell));
        if (R > 0) body += Td(CellText(row.total), true);
        for (const std::string& value : row.tie_breaks) body += Td(CellText(value), true);
        body += "</tr>\n";
    }
    std::vector<std::string> notes{AfterRound(t)};
    if (std::string chain = TieBreakChainLine(choice); !chain.empty()) notes.push_back(HtmlText(chain));
    return Page(t, choice.sort_by_team ? "Listings by Team" : "Standings", head, body, R > 7, notes, frame);
}

std::string CrossTablePage(const Tournament& t, const std::vector<CrossTableRow>& rows,
                         const PageFrame& frame) {
    const int C = t.current_round;
    const int R = t.rounds_complete;
    std::string head = Th("No.") + Th("Name") + Th("Rating") + Th("ID") + Th("Team");
    for (int r = 1; r <= C; ++r) head += Th("Rd " + std::to_string(r));
    head += Th("Total");
    std::string body;
    for (const CrossTableRow& row : rows) {
        // Each round cell holds the colour and opponent above the running score.
        body += "<tr>" + Td(std::to_string(row.rank), true) + NameTd(HtmlText(row.name)) + Td(HtmlText(row.rating), true) +
                Td(HtmlText(row.uscf_id)) + Td(HtmlText(row.team));
        for (int r = 1; r <= C; ++r) {
            std::string cell = CellText(row.opponents[static_cast<std::size_t>(r - 1)]);
            if (r <= R) cell += "<br>" + CellText(row.scores[static_cast<std::size_t>(r - 1)]);
            body += Td(cell);
        }
        body += Td(CellText(row.total), true) + "</tr>\n";
    }
    return Page(t, "Cross Table", head, body, C > 7, {AfterRound(t)}, frame);
}

std::string PairingsPage(const Tournament& t, const std::vector<PairingRow>& rows,
                         const PageFrame& frame) {
    // Board numbers appear where the listing shows them; the result column
    // holds the two players' round marks once a result is in.
    const bool numbered = t.board_numbers != 0;
    std::string head = (numbered ? Th("Board") : "") + Th("White") + Th("Result") + Th("Black");
    auto side = [&](int rank) -> std::string {
        if (rank == kByeMarker) return "bye";
        const PlayerRecord& p = t.P(rank);
        std::string text = std::to_string(rank) + " " + HtmlText(p.name.View());
        if (t.team_tournament && p.HasTeam()) text += " (" + HtmlText(Trimmed(p.team_code.View())) + ")";
        return text;
    };
    auto mark = [&](int rank) { return rank == kByeMarker ? ' ' : t.P(rank).round_mark; };
    std::string body;
    for (const PairingRow& row : rows) {
        std::string result;
        if (mark(row.white) != ' ' && (row.black == kByeMarker || mark(row.black) != ' '))
            result = HtmlText(std::string(1, mark(row.white))) +
                     (row.black == kByeMarker ? "" : " - " + HtmlText(std::string(1, mark(row.black))));
        body += "<tr>";
        if (numbered) body += Td(row.board_number > 0 ? std::to_string(row.board_number) : "", true);
        body += NameTd(side(row.white)) + Td(result) + NameTd(side(row.black)) + "</tr>\n";
    }
    std::string heading = "Pairings for round " + std::to_string(t.current_round);
    if (!t.time_controls.Empty()) heading += " (time controls " + t.time_controls.Str() + ")";
    return Page(t, heading, head, body, false, {}, frame);
}

namespace {

// Half points as a player reads them: "1", "½", "0", "1½".
std::string Points(int halves) {
    std::string text = halves >= 2 || halves % 2 == 0 ? std::to_string(halves / 2) : "";
    if (halves % 2 != 0) text += "\u00bd";
    return text;
}

bool Forfeit(char code) { return MeaningOf(code).kind == ResultKind::kForfeit; }
bool Pending(char code) { return MeaningOf(code).kind == ResultKind::kPending; }

}  // namespace

std::string RoundResultsPage(const Tournament& t, int round, const std::vector<RoundResultRow>& rows,
                             const PageFrame& frame) {
    std::string head = Th("White") + Th("Result") + Th("Black");
    auto name = [&](int rank) {
        std::string text = std::to_string(rank) + " " + HtmlText(t.P(rank).name.View());
        if (t.team_tournament && t.P(rank).HasTeam()) text += " (" + HtmlText(t.P(rank).TeamCodeText()) + ")";
        return text;
    };
    std::string body;
    for (const RoundResultRow& row : rows) {
        std::string result = Points(row.white_points);
        if (row.black > 0) result += " - " + Points(row.black_points);
        if (Forfeit(row.white_code) || Forfeit(row.black_code)) result += " forfeit";
        if (Pending(row.white_code) || (row.black > 0 && Pending(row.black_code))) result.clear();
        // Without an opponent: a bye that scores (full or half point), else
        // no game.
        const ResultCodeMeaning& alone = MeaningOf(row.white_code);
        const bool bye = alone.kind == ResultKind::kBye && alone.points > 0;
        body += "<tr>" + NameTd(name(row.white)) + Td(result) +
                NameTd(row.black > 0 ? name(row.black) : bye ? "bye" : "no game") + "</tr>\n";
    }
    return Page(t, "Results of round " + std::to_string(round), head, body, false, {}, frame);
}

std::string AlphaPairingsPage(const Tournament& t, const std::vector<AlphaPairingRow>& rows,
                         const PageFrame& frame) {
    std::string head = Th("No.") + Th("Name") + Th("Color") + Th("Board") + Th("Opponent");
    std::string body;
    for (const AlphaPairingRow& row : rows) {
        body += "<tr>" + Td(std::to_string(row.rank), true) + NameTd(HtmlText(row.name)) +
                Td(std::string(1, row.colour)) + Td(row.board > 0 ? std::to_string(row.board) : "-", true) +
                Td(HtmlText(row.opponent)) + "</tr>\n";
    }
    return Page(t, "Alphabetical Pairings List for round " + std::to_string(t.current_round), head, body, false, {},
                frame);
}

std::string TeamStandingsPage(const Tournament& t, const std::vector<TeamEntry>& teams,
                         const PageFrame& frame) {
    std::string head = Th("Place") + Th("Team") + Th("Score");
    std::string body;
    for (std::size_t i = 1; i < teams.size(); ++i) {
        body += "<tr>" + Td(std::to_string(i), true) + Td(HtmlText(Trimmed(teams[i].code))) +
                Td(FormatHalves(teams[i].score, 0, 1), true) + "</tr>\n";
    }
    return Page(t, "Team Standings", head, body, false, {AfterRound(t)}, frame);
}

}  // namespace brevanto
