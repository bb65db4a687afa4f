// The player text files: the club list and the pre-registration file share
// one layout of seven lines per player (name, rating, USCF id, fees/memo,
// club, team code, computer flag); a pre-registration file whose name ends
// in ".csv" is read as comma-separated values with a header row instead.
// Plain readers and a writer: bytes in, entries or the place of the first
// error out. The dialogues over them are in club_list.cpp.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/tournament.h"

namespace brevanto {

// One player as a file gives it: a ClubEntry (core/tournament.h), each text
// already cut to its field.
using PlayerTextEntry = ClubEntry;

enum class PlayerTextKind { kClubFile, kPreregistration };

struct PlayerTextRead {
    std::vector<PlayerTextEntry> entries;
    enum Error { kNone, kBadRating, kBadRow } error = kNone;
    // Where the error is: the entry number in a text file, the line number
    // in a CSV file (of the line the row starts on).
    int error_at = 0;
    // In a CSV file, the column (field, from 1) of the error: the rating,
    // the name, the field a quote was left open in; 0 when the header has
    // no name column.
    int error_column = 0;
    bool capacity_reached = false;  // entries left unread past the capacity
    bool utf8 = false;  // the file was UTF-8 (texts turned into CP437)
};

inline constexpr int kClubCapacity = 60;

// Reads entries until the end of the bytes, `capacity` entries, or a rating
// that is not a number (error kBadRating with that entry's number; the
// entries before it are returned). Lines end in LF, CR LF or CR. A file
// that is valid UTF-8 with characters beyond ASCII is read as UTF-8 (its
// texts turned into CP437, `utf8` set); any other as CP437. Empty or blank
// lines before a name are skipped; blank lines before a rating too; a line
// longer than its field is cut; lines missing at the end read as empty (a
// missing rating as 0). Control characters read as blanks, and a name loses
// the blanks around it.
PlayerTextRead ReadPlayerText(std::string_view bytes, PlayerTextKind kind, int capacity);

// Reads a CSV pre-registration file: a header row naming the columns (name,
// rating, id, fees, club, team, computer, with the synonyms online entry
// forms use: "USCF ID", "Member ID", "Rtg", "First Name" and "Last Name"
// joined "Last, First" when there is no name column; any order, case and
// spacing, unknown ones ignored, missing ones empty), then one player per
// row, fields quoted as in RFC 4180; a file in UTF-8 (as entry forms export
// it) is turned into CP437. An empty rating or "unr." is unrated; a US Chess
// rating keeps its number without its mark ("1700/P5", "1700P12", "1500*").
// A row with a bad rating gives kBadRating, one without a name (or with an
// open quote) kBadRow, with its line and column; a header without a name
// column is a bad row 1. A file with an error gives no entries at all.
PlayerTextRead ReadPlayerCsv(std::string_view bytes, int capacity);

// Whether a pre-registration file name is read as CSV (ends in ".csv", any
// case).
bool IsCsvName(std::string_view name);

// The club list as written back: each entry's seven lines and an empty
// line, with the entry's own club on its club line (`club_name` where it has
// none), lines ending in CR LF; in UTF-8 when `utf8` is set, else CP437.
std::string WritePlayerText(const std::vector<PlayerTextEntry>& entries, std::string_view club_name,
                            bool utf8 = false);

}  // namespace brevanto
