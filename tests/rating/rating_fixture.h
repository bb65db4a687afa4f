// Small sections built entry by entry, for the rating report's tests: each
// game, bye and forfeit set as the program's own activities leave it.
#pragma once

#include <memory>
#include <string>

#include "model/tournament.h"
#include "rating/event_file.h"
#include "rating/report.h"
#include "support/test_support.h"

namespace brevanto::testing {

// A game of round r: white scores `white_points` half points (0..2, or
// 0..4 in double blitz, where both colours are 0 as pairing leaves them).
inline void Game(Tournament& t, int r, int white, int black, int white_points) {
    const bool blitz = t.double_blitz != 0;
    const int full = blitz ? 4 : 2;
    const char* codes = blitz ? "LDW&$" : "LDW";
    RoundEntry& w = t.P(white).rounds[r];
    RoundEntry& b = t.P(black).rounds[r];
    w = {static_cast<std::int16_t>(black), t.P(black).rating, 0, static_cast<std::int16_t>(blitz ? 0 : 1),
         static_cast<std::int16_t>(white_points), codes[white_points]};
    b = {static_cast<std::int16_t>(white), t.P(white).rating, 0, static_cast<std::int16_t>(blitz ? 0 : -1),
         static_cast<std::int16_t>(full - white_points), codes[full - white_points]};
}

// A round without a game: a bye (B, H, U), a forfeit (X, F, Z with the
// opponent kept, as the results screen leaves it) or a missed round.
inline void NoGame(Tournament& t, int r, int player, char code, int points, int opponent = 0) {
    t.P(player).rounds[r] = {static_cast<std::int16_t>(opponent), 0, 0, 0, static_cast<std::int16_t>(points), code};
}

// Closes the section after `rounds` complete rounds and sets the running
// scores from the entries.
inline void Complete(Tournament& t, int rounds) {
    t.current_round = t.rounds_complete = static_cast<std::int16_t>(rounds);
    t.pairing_open = 0;
    t.round_complete = 1;
    for (int p = 1; p <= t.player_count; ++p) RecomputeScores(t, p);
}

// A player with a name and a US Chess id.
inline int Member(Tournament& t, const std::string& name, int rating, const std::string& id) {
    const int rank = AddPlayer(t, name, rating);
    t.P(rank).uscf_id = id;
    return rank;
}

// A four-player section of two rounds with a win, a draw, a forfeit, a
// half-point bye and a player who missed round 1 and was credited a
// full-point bye in round 2:
//   round 1: 1-3 1-0, 2-4 draw, 5 missed
//   round 2: 3-2 won by 3 on forfeit, 1 half-point bye, 4-5 not played
//            (4 unplayed, 5 full-point bye)
inline std::unique_ptr<Tournament> SmallSection(const std::string& title = "Open") {
    auto t = NewTournament();
    t->tournament_title = title;
    t->time_controls = "G/90 d5";
    Member(*t, "Adams, Ann", 2100, "12345671");
    Member(*t, "Baker, Bob", 1900, "12345672");
    Member(*t, "Cole, Cy", 1700, "12345673");
    Member(*t, "Dunn, Di", 0, "12345674");
    Member(*t, "Eady, Ed", 1500, "12345675");
    Game(*t, 1, 1, 3, 2);
    Game(*t, 1, 2, 4, 1);
    NoGame(*t, 1, 5, 'U', 0);
    t->P(5).rounds[1].opponent_rating = -1;
    NoGame(*t, 2, 3, 'X', 2, 2);
    NoGame(*t, 2, 2, 'F', 0, 3);
    NoGame(*t, 2, 1, 'H', 1);
    NoGame(*t, 2, 4, 'U', 0);
    NoGame(*t, 2, 5, 'B', 2);
    Complete(*t, 2);
    return t;
}

// An event file that passes, for these data file names.
inline std::string GoodEventFile() {
    return "Event name = Winter Open\n"
           "Affiliate = A1234567\n"
           "Chief TD = 20000001\n"
           "Assistant chief TD = 20000002\n"
           "Other TDs = 20000003, 20000004\n"
           "City = Springfield\n"
           "State = IL\n"
           "ZIP = 62701\n"
           "First day = 2026-01-10\n"
           "Last day = 2026-01-11\n";
}

inline constexpr CivilDate kToday{2026, 2, 1};

inline RatingReport Build(const std::vector<ReportSection>& sections, const std::string& event_file,
                          CivilDate today = kToday) {
    RatingReportInput in;
    in.sections = sections;
    std::vector<std::string> files;
    for (const ReportSection& s : sections) files.push_back(s.file);
    in.event = ReadEventFile(event_file, files);
    in.today = today;
    in.program = "BREVANTO 0.9.0";
    return BuildRatingReport(in);
}

}  // namespace brevanto::testing
