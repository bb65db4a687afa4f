// The two quick ways to register from the registration form: the club list
// (Ctrl-F1), a screen of known players registered with one key each, and
// the pre-registration import (Ctrl-F2), which replaces the tournament with
// the players a file lists. The table changes are plain functions here; the
// screens are in club_list.cpp.
#pragma once

#include <string>

#include "ui/app.h"
#include "players/player_text.h"

namespace brevanto {

// Fills a zero-filled record from an entry: a negative rating is stored
// positive with KindCode 10, the team code normalised, "C" adds 2 and "N"
// adds 1 to KindCode.
void FillRecordFromEntry(const ClubEntry& e, PlayerRecord& record);

// Reads a club file's bytes into the list: an empty club line takes the
// club file's name (cut to 20). False, with the entry number in
// `bad_entry`, when a rating is not a number; the list is then unchanged.
bool LoadClubEntries(ClubList& list, std::string_view bytes, const std::string& file_name, int& bad_entry);

// What the pre-registration import did.
struct ImportOutcome {
    int imported = 0;
    int duplicates = 0;  // entries skipped as repeats of a player already read
    int renamed = 0;     // players whose name was numbered to tell it apart ("renamed")
    bool out_of_memory = false;
};
// Whether entry `e` repeats player `p`: the same USCF id, or the same name
// where either has no id. Two entries of one name with different ids are
// two players.
bool RepeatsPlayer(const PlayerRecord& p, const ClubEntry& e);
// Adds the entries in file order, a repeat of a player already read
// skipped, at most up to the table's room; a second player of a name
// already taken (a different id) has " 2" (" 3", ...) added to his name,
// cut to fit, since names are unique in the table. Then sorts by rating when
// AutoResort is on and rebuilds the alphabetical order. For a tournament
// just reset.
ImportOutcome ImportEntries(Tournament& t, const std::vector<ClubEntry>& entries);

// How a form dialogue goes on after the club list.
enum class ClubListEnd { kBackToForm, kTableFull, kOutOfMemory };

// Ctrl-F1 and Ctrl-F2 in the registration form. The form redraws itself
// afterwards; the import returns whether the director went ahead (and the
// tournament was replaced).
ClubListEnd RunClubList(App& app);
bool RunPreregistrationImport(App& app);

}  // namespace brevanto
