// The rating report of an event for US Chess: its three dBase tables built
// from the sections' tournaments and the event file, after a check of the
// whole report that lists every problem at once. Plain code over the state:
// no screen, no files (report_folder.h writes the tables).
//
// THEXPORT holds the event, TSEXPORT one record per section, TDEXPORT one
// record per player of every section with a cell per reported round:
//
//   a played game       the result letter, the opponent's pairing number
//                       and the player's colour: "W12W", "D3B", "L7W"
//   X0 F0               won, lost by forfeit
//   H0                  a half-point bye, and a drawn result marked as
//                       forfeited (a half point each, not played)
//   B0                  a full-point bye
//   U0                  unplayed: a zero-point bye, a round a late entrant
//                       missed or a withdrawn player did not play, and the
//                       padding of a section with fewer rounds
//
// A double-blitz round is two reported rounds, one per game. The player
// listed first on the board (White of the game's stored colour; with none,
// White of the current round's board; else the lower pairing number) takes
// the first game's share of the match up to a point and the rest in the
// second, White in the first and Black in the second; his opponent's cells
// mirror his game by game. A round without a game (bye, forfeit) is split
// the same way by its points: 4 half points B0 B0, 3 B0 H0, 2 B0 U0 (X0 F0
// for a forfeit), 1 H0 U0, so every player's cells add up to his score.
#pragma once

#include <string>
#include <vector>

#include "model/tournament.h"
#include "platform/services.h"
#include "rating/event_file.h"

namespace brevanto {

// US Chess's limits of a report.
inline constexpr int kMaxReportRounds = 32;
inline constexpr int kMaxReportPlayers = 9999;
inline constexpr int kMaxReportSections = 99;

// One section of the event: its tournament and its data file's name as
// given on the command line.
struct ReportSection {
    std::string file;
    const Tournament* t = nullptr;
};

struct RatingReportInput {
    std::vector<ReportSection> sections;
    EventFile event;
    CivilDate today;
    std::string program;  // "BREVANTO 0.9.0"; cut to its field
};

// A dBase III table of character fields: each value already fits its field
// (the check refused whatever would not).
struct DbfTable {
    struct Field {
        std::string name;  // at most 10 characters
        int width = 1;
    };
    std::string file_name;  // "THEXPORT.DBF"
    std::vector<Field> fields;
    std::vector<std::vector<std::string>> records;
};

// What the summary shows of one section once the report is written.
struct RatingSectionSummary {
    std::string name;
    char rating_system = 0;
    std::string time_control;  // US Chess's spelling
    int rounds = 0;            // reported rounds (two per double-blitz round)
    int players = 0;
    int games = 0;             // games played, each counted once
    // Cells of full- and half-point byes (late entrants' credits among
    // them) and of forfeited rounds, counted for each player.
    int byes = 0;
    int forfeits = 0;
};

struct RatingReport {
    // What blocks the report, each naming the section, the player and what
    // to change; nothing may be written while there is one.
    std::vector<std::string> problems;
    // Advice that does not block (no game played, a name without a comma).
    std::vector<std::string> warnings;
    std::vector<DbfTable> tables;  // THEXPORT, TSEXPORT, TDEXPORT; empty with problems
    std::vector<RatingSectionSummary> summary;
};

RatingReport BuildRatingReport(const RatingReportInput& input);

// The one-screen summary printed after writing.
std::string ReportSummary(const RatingReport& report, const std::string& folder);

}  // namespace brevanto
