// The tournament held in memory: player records and their round entries, the
// table that numbers the players, the current round's pairing table, the
// counters and flags that say how far the event has gone, the director's
// options and the run state that several activities share. What only the
// screen needs (the menu's lighted entry, the display kind) is the UI's own,
// in `UiState` (ui/app.h).
//
// Conventions that hold everywhere:
// - scores and points are half points (a win 2, a draw 1; a double-blitz
//   round 0 to 4);
// - a player is named by his rank, the 1-based index in `players`; every
//   array indexed by rank or slot is 1-based, with element 0 unused, so the
//   algorithms read as the director's rules state them;
// - colours are +1 white, -1 black, 0 none;
// - texts are CP437 bytes with a fixed capacity (FixedText).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/fixed_text.h"
#include "model/result_codes.h"

namespace brevanto {

// Capacity of the player table. Ranks are shown in three columns and some
// dialogues take a rank of at most three digits, so it stays below 1000.
inline constexpr int kMaxPlayers = 998;
// Capacity of the pairing table as the data file lays it out.
inline constexpr int kMaxBoards = kMaxPlayers / 2;
// Room in memory for every entry one round can take: one per game and one
// per bye, so at most one per player.
inline constexpr int kPairingCapacity = kMaxPlayers;
inline constexpr int kMaxRounds = 14;
inline constexpr int kByeListSize = 200;
inline constexpr int kMaxAdjourned = 18;
// Half points a round can give: 2 for a game, 4 for a double-blitz pair.
inline constexpr int kMaxRoundPoints = 4;
// One score group per reachable group number: every score 0 to 14 rounds of
// double blitz (group score + 1), and 2 more for a player raised by
// accelerated pairings.
inline constexpr int kScoreGroupCount = kMaxRounds * kMaxRoundPoints + 1 + 2;
// `BoardPairing::Black` of a board that records a bye for `White`.
inline constexpr std::int16_t kByeMarker = -2;

// Stored size of one player record in the data file.
inline constexpr int kRoundEntryBytes = 11;
inline constexpr int kPlayerRecordBytes = 87 + 13 * kMaxRounds;

// One round of one player (11 bytes when stored).
struct RoundEntry {
    std::int16_t opponent = 0;                 // rank; 0 = none (bye, not played)
    std::int16_t opponent_rating = 0;          // -1 in rounds a late entrant missed
    std::int16_t opponent_color_preference = 0;  // for reference only
    std::int16_t color = 0;                    // +1 white, -1 black, 0 none
    std::int16_t points = 0;                   // half points, 0..4
    char result_code = ' ';                    // W D L & $ B H U X F Z, blank = pending
};

// The computer flag in the units digit of `KindCode`.
enum KindFlag : std::uint8_t { kPlaysComputers = 0, kNoComputers = 1, kIsComputer = 2 };
inline constexpr std::uint8_t kEstimatedRating = 10;  // added to KindCode

// One registered player (87 + 13 * kMaxRounds bytes when stored).
struct PlayerRecord {
    FixedText<20> name;                 // unique, compared byte by byte
    std::int16_t rating = 0;            // absolute value; 0 = unrated
    std::uint8_t kind_code = 0;         // units: KindFlag; +10 = estimated rating
    std::uint8_t director_paired = 0;   // paired by hand in the round being made
    FixedText<8> uscf_id;               // padded with blanks to 8 by registration
    std::int16_t score = 0;             // half points through the latest round with results
    std::int16_t color_preference = 0;  // colour value before each pairing run
    std::int16_t tentative_opponent_rating = 0;  // pairing engine work field
    std::array<std::int16_t, kMaxRounds + 1> score_after_round{};  // [1..kMaxRounds]
    FixedText<20> club;
    FixedText<3> team_code;             // "   " and "" both mean no team
    FixedText<16> fees_memo;
    char round_mark = ' ';              // '1', '0', kHalfSign, '2', '&' or blank
    std::uint8_t result_in = 0;         // current round's result recorded
    std::uint8_t withdrawn = 0;
    std::uint8_t had_bye = 0;
    std::uint8_t paired_this_round = 0;  // pairing engine work flag
    std::array<RoundEntry, kMaxRounds + 1> rounds{};  // [1..kMaxRounds]

    bool IsComputer() const { return kind_code % 10 == kIsComputer; }
    bool RefusesComputers() const { return kind_code % 10 == kNoComputers; }
    bool EstimatedRating() const { return kind_code >= kEstimatedRating; }
    // A rating of his own, not an estimate: listings show it, and he counts as
    // rated (an unrated player shows "unr.").
    bool HasRating() const { return rating > 0 && !EstimatedRating(); }
    bool HasTeam() const;  // team code not empty and not all blanks
    // The team code without the blanks that pad it on the right ("AB " is
    // "AB", "   " is empty): what a bracketed or aligned team field shows.
    std::string_view TeamCodeText() const;
};

struct BoardPairing {
    std::int16_t white = 0;         // rank
    std::int16_t black = 0;         // rank, or kByeMarker for a bye to White
    std::int16_t board_number = 0;  // 0 = none assigned
};

struct AdjournedGame {
    std::int16_t white = 0;  // rank
    std::int16_t black = 0;  // rank
    std::int16_t round = 0;
};

// One player of the club list, or of a pre-registration file as read.
struct ClubEntry {
    std::string name;        // 1..20 characters
    int rating = 0;          // negative = estimated
    std::string uscf_id;     // padded with blanks to 8
    std::string fees_memo;   // up to 16
    std::string club;        // up to 20
    std::string team_code;   // up to 3
    char comp_letter = ' ';  // 'C' computer, 'N' will not play computers
    bool taken = false;      // registered from the list during this run
};

// The club list, loaded once from the registration form and kept until the
// tournament is reset; not part of the data file.
struct ClubList {
    std::vector<ClubEntry> entries;  // at most 60
    std::string file_name;           // the file the list came from
    bool loaded = false;
    bool changed = false;            // a rating corrected since loading or saving
    bool utf8 = false;               // the file was UTF-8, and is written back so
};

// The director's preferences; they apply at once and are not part of the
// tournament data file.
struct Options {
    std::int16_t rating_limit = 100;
    std::int16_t bye_value = 2;        // half points of the automatic bye
    std::int16_t bye_strictness = 1;   // 0 relaxed, 1 medium, 2 strict
    std::uint8_t cross_table_lines = 0;
    std::uint8_t numbering_mode = 0;   // 0 standings places, 1 ranks
    std::uint8_t auto_resort = 1;
    std::uint8_t extra_spacing = 0;
    std::uint8_t page_eject = 0;
    std::int16_t lines_per_page = 66;
    std::int16_t body_lines = 61;
    std::int16_t cross_table_sort = 0;  // 0 pair number, 1 alphabetical, 2 standings
    std::int16_t normal_text = 15, normal_back = 1;
    std::int16_t lighted_text = 14, lighted_back = 1;
    std::int16_t header_text = 0, header_back = 7;
    std::int16_t warning_text = 4, warning_back = 7;

    friend bool operator==(const Options&, const Options&) = default;
};

// The pairing engine's work area: group g holds the players whose score is
// g - 1 half points (g - 3 when raised by accelerated pairings). Members are
// ranks.
struct ScoreGroups {
    std::array<std::int16_t, kScoreGroupCount> count{};
    std::array<std::array<std::int16_t, kMaxPlayers + 1>, kScoreGroupCount> member{};
};

using RankArray = std::array<std::int16_t, kMaxPlayers + 1>;  // [1..kMaxPlayers]

struct Tournament {
    // Players, 1..player_count in rank order; null beyond.
    std::array<std::unique_ptr<PlayerRecord>, kMaxPlayers + 1> players{};

    RankArray alpha_order{};
    // The tie-break values last computed in this session (not stored in the
    // data file): the standings calculation leaves its method's values
    // here and a pairing run leaves twice each rating. The cross table's
    // sort by standings and the team table break ties with whatever is
    // here, so their order follows what ran before them.
    std::array<std::int16_t, kMaxPlayers + 1> tie_break_values{};

    std::array<BoardPairing, kPairingCapacity + 1> pairing{};     // [1..board_count]
    std::array<std::int16_t, kByeListSize + 1> bye_list{};         // [1..200], 0 = empty
    std::array<AdjournedGame, kMaxAdjourned + 1> adjourned{};      // [1..adjourned_count]
    std::unique_ptr<ScoreGroups> score_groups;

    // The re-entries counted before the round under way was opened; the
    // data file keeps it (the undo of an opened round is the pairing
    // dialogue's own, RoundUndo in pairing/round.h).
    std::int16_t prev_reentry_count = 0;

    // Counters.
    std::int16_t player_count = 0;
    std::int16_t current_round = 0;
    std::int16_t rounds_complete = 0;
    std::int16_t board_count = 0;
    std::int16_t next_board = 1;
    std::int16_t next_bye_slot = 1;
    std::int16_t bye_count = 0;
    std::int16_t results_entered = 0;
    std::int16_t withdraw_count = 0;
    std::int16_t reentry_count = 0;
    std::int16_t new_reentry_count = 0;
    std::int16_t late_entry_count = 0;
    std::int16_t adjourned_count = 0;
    std::int16_t coin_toss = 0;
    std::int16_t forced_pair_number = 1;

    // Flags.
    std::uint8_t pairing_open = 0;
    std::uint8_t round_complete = 1;
    std::uint8_t rating_order = 0;
    std::uint8_t data_saved = 1;
    std::uint8_t out_of_memory = 0;
    std::uint8_t accelerated_pairing = 0;
    std::uint8_t ignore_clubs = 1;
    std::uint8_t team_tournament = 0;
    std::uint8_t team_pairing = 0;
    std::uint8_t double_blitz = 0;
    std::uint8_t board_numbers = 0;
    std::uint8_t automatic_pairing = 0;

    // Bytes of the data file's state block that carry no meaning here; kept
    // so a retrieved file is written back as it was read.
    std::int16_t state_reserved = 0;
    std::array<std::uint8_t, 52> state_unused_a{};
    std::array<std::uint8_t, 12> state_unused_b{};

    Options options;

    // Run state.
    FixedText<40> tournament_title;
    FixedText<40> time_controls;
    FixedText<64> file_base_name;
    FixedText<64> file_stem;
    std::array<FixedText<64>, 11> recent_files{};  // [1..10], newest first
    std::int16_t recent_count = 0;
    std::string message_line;  // up to 80 characters, shown on row 24
    std::string pairing_note;  // added to "Pairs set."
    bool io_error_pending = false;  // an input/output error not yet reported
    ClubList club_list;

    PlayerRecord& P(int rank) { return *players[rank]; }
    const PlayerRecord& P(int rank) const { return *players[rank]; }
};

// Operations on the tables. Each one that moves players renumbers every
// stored rank in the same step.

// A zero-filled record, or null when memory is exhausted.
std::unique_ptr<PlayerRecord> NewPlayerRecord();
// Places `record` (not yet counted) in rating order, renumbers, counts it and
// returns its rank; 0, taking nothing, when the table is full
// (player_count == kMaxPlayers) or the record is null.
int InsertByRating(Tournament& t, std::unique_ptr<PlayerRecord> record);
// Appends `record` at rank player_count + 1 and returns that rank; 0, taking
// nothing, when the table is full or the record is null.
int AppendPlayer(Tournament& t, std::unique_ptr<PlayerRecord> record);
// Adds `delta` to every stored rank >= `from` (opponents of rounds
// 1..current_round, boards, bye list, adjourned games); bye markers are left.
void ShiftRanks(Tournament& t, int from, int delta);
// Applies `map` to every stored rank (opponents of rounds 1..current_round,
// boards, boards made by hand, the bye list, adjourned games); bye markers
// and empty entries are left. The one walk every renumbering goes through.
void MapStoredRanks(Tournament& t, const std::function<int(int)>& map);
// Whether any stored rank (the ones MapStoredRanks walks) names `rank`.
bool RankStored(const Tournament& t, int rank);
// Moves the player at rank `from` to rank `to`, the players between moving
// one rank towards `from`, and renumbers every stored rank to match.
void MovePlayer(Tournament& t, int from, int to);
// Where MovePlayer(t, from, to) takes the player at `rank`.
int RankAfterMove(int rank, int from, int to);
// The rank the player at `rank` takes in the descending rating order when his
// rating becomes `rating` (the table still holding the old one): before the
// first player rated no higher, and where he is when that leaves him in
// order. Equal ratings land the moved player first.
int RatingPlace(const Tournament& t, int rank, int rating);
// Rebuilds the running scores of one player from his round points:
// ScoreAfterRound of every round, and Score as of the latest round with
// results (the round under way counts with what is in).
void RecomputeScores(Tournament& t, int rank);
// Shell sort of the table by descending rating; renumbers nothing, so only
// for a table whose ranks nothing refers to yet. Sets rating_order.
void SortByRating(Tournament& t);
// Whether any stored rank refers to a player (a round paired, a bye given or
// a board made by hand).
bool RanksReferenced(const Tournament& t);
void RebuildAlphaOrder(Tournament& t);
bool NameExists(const Tournament& t, std::string_view name);
// The place of every rank in `order` (a standings order: ranks in order of
// place; index: rank; 0 for a rank not listed), built once so a listing
// looks each opponent up directly.
std::vector<std::int16_t> StandingsPositions(const Tournament& t, const RankArray& order);
bool InByeList(const Tournament& t, int rank);
// Frees every player and puts the state back to its start values (the club
// list is forgotten); options and the recent-file list are kept. Returns
// false when the pairing work area cannot be allocated.
bool ResetTournament(Tournament& t, int coin_toss);
// At the end of the process: the tournament's memory (a thousand player
// records) is left for the system to take back, rather than freed piece by
// piece; builds that look for leaks (BREVANTO_FULL_TEARDOWN) free it.
inline void LeaveToTheSystem(std::unique_ptr<Tournament> t) {
#ifdef BREVANTO_FULL_TEARDOWN
    t.reset();
#else
    (void)t.release();
#endif
}
void SetOptionDefaults(Options& o, bool monochrome);
// The eight colour numbers of the colour or the monochrome display.
void SetColorDefaults(Options& o, bool monochrome);
int ActivePlayers(const Tournament& t);
// Whether every player of the current round has a board with a result or a
// bye (sets nothing; callers store it in round_complete).
bool ResultsComplete(const Tournament& t);
// Empties the bye list and its counters, as at start-up and when a round
// is opened.
void ClearByeList(Tournament& t);

// The one definition of a valid tournament: every state the program's own
// activities reach passes, and whatever later code cannot handle fails (a
// stored rank out of range, a player as his own opponent, a colour other
// than -1/0/+1, points outside 0..4, a result code or round mark that is no
// result, a text longer than its field, a counter or
// flag out of range). The two sides of a game need not agree, and the
// current round's table need not agree with the players' entries: the
// director may revise each player's entries on his own. The data-file reader
// accepts exactly the states that pass; tests and debug builds run it after
// every activity. On failure `why` names the first rule broken.
bool CheckInvariants(const Tournament& t, std::string* why);

// Which part of the state broke a rule of CheckInvariants.
enum class InvariantPart {
    kNone,    // every rule holds
    kEvent,   // the counters, flags, boards, bye list or adjourned games
    kPlayer,  // a player's record or one of his round entries
};
struct InvariantCheck {
    InvariantPart part = InvariantPart::kNone;
    std::string why;  // the first rule broken, for the developer (empty when none)
    bool ok() const { return part == InvariantPart::kNone; }
};
// CheckInvariants with the part that broke the rule beside its wording, for
// a caller that sorts the failure (the data-file reader).
InvariantCheck CheckTournament(const Tournament& t);

// CheckInvariants, and the boards of the table agree with both players'
// round entries: what the program's own pairing leaves (for the pairing
// tests; a revision by hand may legally break it).
bool CheckPairingAgreement(const Tournament& t, std::string* why);

}  // namespace brevanto
