// The engine's reasons in words: built from what a recorder noted during one
// run (trace.h) and the tournament as the run left it, before anything else
// changes it. Plain sentences a director can read to a player, one block per
// board; the names are the file's own bytes (code page 437), the caller
// turns them into the output's character set. Nothing here knows a screen
// or a file.
#pragma once

#include <string>
#include <vector>

#include "model/tournament.h"
#include "pairing/trace.h"

namespace brevanto {

struct ExplanationBlock {
    std::string title;               // "Board 3", "Score group 2 points", "Bye"
    std::vector<std::string> lines;  // one sentence or one member a line
};

struct Explanation {
    std::string heading;                  // "Round 4 of TITLE"
    std::vector<std::string> options;     // the settings the pairing used
    std::vector<ExplanationBlock> groups; // highest score first, members in pairing order
    std::vector<ExplanationBlock> boards; // in board order (the table's order)
    std::vector<ExplanationBlock> byes;
    std::string note;                     // the pairing note, without its leading blank; may be empty
};

// The explanation of round R + 1 (R = t.rounds_complete) as just paired
// with `trace`. Boards of the table the recorder has no board for were made
// by hand, and so were byes it did not give.
Explanation Explain(const Tournament& t, const PairingTrace& trace);

// A player as the explanation names him: "NAME (#RANK)".
std::string PlayerLabel(const Tournament& t, int rank);

// The sentence for a restriction between x and y ("they met in round 2").
std::string RestrictionText(const Tournament& t, Restriction why, int x, int y);

// Half points as points: 3 is "1.5", 4 is "2".
std::string PointsText(int half_points);
// The same with its unit: "1 point", "1.5 points", "0 points".
std::string PointsWord(int half_points);

}  // namespace brevanto
