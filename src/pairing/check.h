// What a director changed by hand in a round: the round re-paired from the
// file saved before it and compared with the file saved after it was paired.
// Plain code over two tournaments; the command line reads the files.
//
// "The same event one round apart" means: BEFORE's last round is complete
// (so the round may be paired), AFTER's current round is the next one and
// has been paired, both hold the same players (by name, the name being
// unique in an event), and every earlier round of every player is the same
// in both (opponent by name, colour, points).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/tournament.h"

namespace brevanto {

struct CheckOutcome {
    enum class Status { kSame, kDiffer, kNotComparable };
    Status status = Status::kSame;
    std::string problem;             // why the files are not comparable (kNotComparable)
    std::vector<std::string> lines;  // "Board N: ...", "Bye: ..." in AFTER's table order
};

// Loads a fresh copy of BEFORE (as read from its file, with the options the
// command line reads) into the tournament given; false when it cannot.
using LoadTournament = std::function<bool(Tournament&)>;

// Re-pairs BEFORE with AFTER's hand pairings and hand byes placed first and
// compares every board of AFTER's round with the result. The first-round
// settings (accelerated, style, double blitz) and the team-pairing flag come
// from AFTER, which shows what the round was paired with; for the first
// round both coin tosses are tried and the one AFTER's colours agree with
// more is kept.
CheckOutcome CheckRound(const LoadTournament& load_before, const Tournament& after);

}  // namespace brevanto
