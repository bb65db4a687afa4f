// Self-contained web pages of the reports: UTF-8, no scripts and no outside
// files, tables with header cells, a print stylesheet that fits letter and
// A4 paper. The pages are built from the rows and cell writers the
// listings are written from, so they show the same figures.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "results/board_line.h"
#include "reports/list_reports.h"
#include "standings/standings_list.h"
#include "standings/team_standings.h"

namespace brevanto {

// A CP437 text as UTF-8 with & < > " ' escaped.
std::string HtmlText(std::string_view cp437);
// The same escapes over bytes taken as they are (a file name).
std::string HtmlEscaped(std::string_view text);
// The same appended to `out`, in one pass that copies each run of bytes
// needing neither an escape nor a conversion whole.
void AppendHtmlText(std::string& out, std::string_view cp437);
void AppendHtmlEscaped(std::string& out, std::string_view text);
// A cell of a listing (CP437, as its cell writer leaves it) as a page's
// cell shows it, appended to `out`: blanks at either end dropped, each run
// of blanks inside made one ("W  9" as "W 9"), then as AppendHtmlText.
void AppendCellText(std::string& out, std::string_view cp437);

// What a page adds around its table when it is part of a site (the live
// pages and their published copy): more of the head (the viewport, the
// phone's styles, a script), the links at the top of the body, and more
// after the table. The report command's pages have none.
struct PageFrame {
    std::string head;
    std::string top;
    std::string bottom;
};

// A page of the same style around any body (already HTML): the site's index,
// its poster and its notes where a report has nothing to show yet.
std::string SimplePage(std::string_view title, std::string_view body_html, const PageFrame& frame);

// The standings of `choice` (CalculateStandings or CalculateChainStandings),
// each row from the printed list's cell writers.
std::string StandingsPage(const Tournament& t, const StandingsChoice& choice, const PageFrame& frame = {});
// The players in `order` (BuildCrossTableOrder), each row from the cell
// writers of the printed table.
std::string CrossTablePage(const Tournament& t, const std::vector<int>& order, const PageFrame& frame = {});
std::string PairingsPage(const Tournament& t, const std::vector<PairingRow>& rows,
                         const PageFrame& frame = {});
std::string AlphaPairingsPage(const Tournament& t, const std::vector<AlphaPairingRow>& rows,
                         const PageFrame& frame = {});
// The games of round `round` with their results (BuildRoundResultRows).
std::string RoundResultsPage(const Tournament& t, int round, const std::vector<RoundResultRow>& rows,
                             const PageFrame& frame = {});
std::string TeamStandingsPage(const Tournament& t, const std::vector<TeamEntry>& teams,
                         const PageFrame& frame = {});

}  // namespace brevanto
