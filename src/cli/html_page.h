// Self-contained web pages of the reports: UTF-8, no scripts and no outside
// files, tables with header cells, a print stylesheet that fits letter and
// A4 paper. The pages are built from the rows the listings are written
// from, so they show the same figures.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "results/board_line.h"
#include "standings/cross_table.h"
#include "standings/list_reports.h"
#include "standings/standings_list.h"
#include "standings/team_standings.h"

namespace brevanto {

// A CP437 text as UTF-8 with & < > " ' escaped.
std::string HtmlText(std::string_view cp437);

std::string StandingsPage(const Tournament& t, const StandingsChoice& choice,
                          const std::vector<StandingsRow>& rows);
std::string CrossTablePage(const Tournament& t, const std::vector<CrossTableRow>& rows);
std::string PairingsPage(const Tournament& t, const std::vector<PairingRow>& rows);
std::string AlphaPairingsPage(const Tournament& t, const std::vector<AlphaPairingRow>& rows);
std::string TeamStandingsPage(const Tournament& t, const std::vector<TeamEntry>& teams);

}  // namespace brevanto
