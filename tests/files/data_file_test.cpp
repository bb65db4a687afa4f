// The data file as plain code: the current layout written and read back,
// every older version from bytes built here field by field, the version
// field, and damaged files.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "files/data_file.h"
#include "file_fixtures.h"
#include "pairing/engine.h"
#include "standings/tie_breaks.h"

namespace brevanto::testing {
namespace {

// The whole byte array is compared, not just the first length characters, so bytes left over
// behind a short text count as well. The file tests need this, because an event read and written
// again must give the same bytes.
template <std::size_t N>
void ExpectSameText(const FixedText<N>& a, const FixedText<N>& b, const char* what) {
    EXPECT_EQ(a.length, b.length) << what;
    EXPECT_EQ(a.bytes, b.bytes) << what;
}

// Every stored field of two records, byte for byte.
void ExpectSameRecord(const PlayerRecord& a, const PlayerRecord& b, int rank) {
    SCOPED_TRACE("rank " + std::to_string(rank));
    ExpectSameText(a.name, b.name, "name");
    EXPECT_EQ(a.rating, b.rating);
    EXPECT_EQ(a.kind_code, b.kind_code);
    EXPECT_EQ(a.director_paired, b.director_paired);
    ExpectSameText(a.uscf_id, b.uscf_id, "uscf id");
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.color_preference, b.color_preference);
    EXPECT_EQ(a.tentative_opponent_rating, b.tentative_opponent_rating);
    // Rounds are numbered from 1, so slot 0 is left out here and in the loop below. Both loops run
    // to kMaxRounds and not to the current round, because a record also stores the rounds still to
    // be played.
    for (int r = 1; r <= kMaxRounds; ++r) EXPECT_EQ(a.score_after_round[r], b.score_after_round[r]) << r;
    ExpectSameText(a.club, b.club, "club");
    ExpectSameText(a.team_code, b.team_code, "team");
    ExpectSameText(a.fees_memo, b.fees_memo, "fees");
    EXPECT_EQ(a.round_mark, b.round_mark);
    EXPECT_EQ(a.result_in, b.result_in);
    EXPECT_EQ(a.withdrawn, b.withdrawn);
    EXPECT_EQ(a.had_bye, b.had_bye);
    EXPECT_EQ(a.paired_this_round, b.paired_this_round);
    for (int r = 1; r <= kMaxRounds; ++r) {
        const RoundEntry &x = a.rounds[r], &y = b.rounds[r];
        EXPECT_EQ(x.opponent, y.opponent) << r;
        EXPECT_EQ(x.opponent_rating, y.opponent_rating) << r;
        EXPECT_EQ(x.opponent_color_preference, y.opponent_color_preference) << r;
        EXPECT_EQ(x.color, y.color) << r;
        EXPECT_EQ(x.points, y.points) << r;
        EXPECT_EQ(x.result_code, y.result_code) << r;
    }
}

// Compares what the file stores. alpha_order, the options, the recent names and the tie-break
// values are left out, so a test that cares about them checks them itself. boards says how much of
// the pairing table to compare: the default is the standard block, and a file with the larger
// block needs kPairingCapacity.
void ExpectSameStored(const Tournament& a, const Tournament& b, int boards = kMaxBoards) {
    EXPECT_EQ(a.player_count, b.player_count);
    EXPECT_EQ(a.board_count, b.board_count);
    EXPECT_EQ(a.rounds_complete, b.rounds_complete);
    EXPECT_EQ(a.current_round, b.current_round);
    EXPECT_EQ(a.withdraw_count, b.withdraw_count);
    EXPECT_EQ(a.bye_count, b.bye_count);
    EXPECT_EQ(a.next_bye_slot, b.next_bye_slot);
    EXPECT_EQ(a.results_entered, b.results_entered);
    EXPECT_EQ(a.adjourned_count, b.adjourned_count);
    EXPECT_EQ(a.late_entry_count, b.late_entry_count);
    EXPECT_EQ(a.state_reserved, b.state_reserved);
    EXPECT_EQ(a.bye_list, b.bye_list);
    EXPECT_EQ(a.reentry_count, b.reentry_count);
    EXPECT_EQ(a.prev_reentry_count, b.prev_reentry_count);
    EXPECT_EQ(a.new_reentry_count, b.new_reentry_count);
    EXPECT_EQ(a.state_unused_a, b.state_unused_a);
    EXPECT_EQ(a.round_complete, b.round_complete);
    EXPECT_EQ(a.pairing_open, b.pairing_open);
    EXPECT_EQ(a.rating_order, b.rating_order);
    EXPECT_EQ(a.accelerated_pairing, b.accelerated_pairing);
    EXPECT_EQ(a.board_numbers, b.board_numbers);
    EXPECT_EQ(a.team_tournament, b.team_tournament);
    EXPECT_EQ(a.double_blitz, b.double_blitz);
    EXPECT_EQ(a.team_pairing, b.team_pairing);
    EXPECT_EQ(a.state_unused_b, b.state_unused_b);
    for (int i = 1; i <= kMaxAdjourned; ++i) {
        EXPECT_EQ(a.adjourned[i].white, b.adjourned[i].white) << i;
        EXPECT_EQ(a.adjourned[i].black, b.adjourned[i].black) << i;
        EXPECT_EQ(a.adjourned[i].round, b.adjourned[i].round) << i;
    }
    // The table is compared to the end of the block and not to board_count, so stale entries
    // behind the boards in use must survive the trip too.
    for (int i = 1; i <= boards; ++i) {
        EXPECT_EQ(a.pairing[i].white, b.pairing[i].white) << i;
        EXPECT_EQ(a.pairing[i].black, b.pairing[i].black) << i;
        EXPECT_EQ(a.pairing[i].board_number, b.pairing[i].board_number) << i;
    }
    // EXPECT_EQ lets the function go on after a difference, so the two counts may disagree here.
    // The smaller one keeps P(r) within the players both sides have; with 8 against 0 no record is
    // compared.
    for (int r = 1; r <= std::min(a.player_count, b.player_count); ++r) ExpectSameRecord(a.P(r), b.P(r), r);
    EXPECT_EQ(a.tournament_title, b.tournament_title);
    EXPECT_EQ(a.time_controls, b.time_controls);
}

ReadReport Decode(const std::string& bytes, Tournament& into) { return DecodeDataFile(bytes, into); }

TEST(DataFile, MidRoundTournamentComesBackIdentical) {
    auto saved = MidRoundTournament();
    // The fixture has to keep the rules before it is written. Otherwise a refusal by the reader
    // could come from the fixture and not from the encoding.
    ASSERT_TRUE(CheckInvariants(*saved, nullptr));
    const std::string file = EncodeDataFile(*saved);
    // The sum is the version field, the state, the adjourned games, 6 bytes a board, eight player
    // records and two titles of 40 bytes each. The offsets used for the damaged files rest on the
    // same order.
    EXPECT_EQ(file.size(), 3 + 500 + 108 + 6u * kMaxBoards + 8u * kPlayerRecordBytes + 80);
    EXPECT_EQ(file.substr(0, 3), std::string(3, static_cast<char>(100)));

    Tournament back;
    ReadReport report = Decode(file, back);
    ASSERT_EQ(report.status, ReadStatus::kOk);
    EXPECT_EQ(report.version, 100);
    ExpectSameStored(*saved, back);
    // Checked apart because ExpectSameStored does not compare alpha_order.
    EXPECT_EQ(back.alpha_order, saved->alpha_order);
    EXPECT_TRUE(CheckInvariants(back, nullptr));
    // Written again, the file is the same byte for byte.
    EXPECT_EQ(EncodeDataFile(back), file);

    // Moved into a tournament in use, only the stored state changes.
    auto t = NewTournament();
    // These values are not in the file. If TakeStoredState replaced the whole object, the limit of
    // 250 and the one recent name would be gone afterwards.
    t->options.rating_limit = 250;
    t->recent_files[1] = "elsewhere.reg";
    t->recent_count = 1;
    TakeStoredState(*t, back);
    ExpectSameStored(*saved, *t);
    EXPECT_EQ(t->options.rating_limit, 250);
    EXPECT_EQ(t->recent_count, 1);
    EXPECT_EQ(t->next_board, 1);
    EXPECT_EQ(t->forced_pair_number, 1);

    // The standings come out the same from the retrieved copy.
    for (char method : {kModifiedMedian, kSolkoff, kCumulative, kOppositionPerformance}) {
        // Both tournaments are computed before the comparison, since ComputeTieBreaks leaves its
        // values in the tournament itself. The sort follows in the same pass, so the two orders
        // belong to the same method.
        for (Tournament* u : {saved.get(), t.get()}) ComputeTieBreaks(*u, method);
        EXPECT_EQ(saved->tie_break_values, t->tie_break_values) << method;
        EXPECT_EQ(SortStandings(*saved), SortStandings(*t)) << method;
    }
}

TEST(DataFile, EmptyTournamentRoundTrips) {
    auto t = NewTournament();
    Tournament back;
    ASSERT_EQ(Decode(EncodeDataFile(*t), back).status, ReadStatus::kOk);
    EXPECT_EQ(back.player_count, 0);
    EXPECT_EQ(back.rounds_complete, 0);
    // An empty event is not all zeros: the round counts as complete and the next bye slot is 1.
    // The reader refuses a next bye slot of 0, so the writer must keep this 1.
    EXPECT_EQ(back.round_complete, 1);
    EXPECT_EQ(back.next_bye_slot, 1);
}

// The next round is paired the same with and without a save in between.
TEST(DataFile, NextPairingSameAfterRetrieve) {
    auto t = MidRoundTournament();
    Tournament& x = *t;
    // Finish round 3 and open round 4 as the make-pairings dialogue does.
    auto finish = [&](int w, int b, char wc, char bc, int wp, int bp) {
        // Points count halves: a win is 2, a draw 1, a loss 0. The call for players 5 and 4
        // therefore gives 4 the win with 2 points. Both records are set because each keeps its own
        // entry for the game.
        x.P(w).rounds[3].result_code = wc;
        x.P(w).rounds[3].points = static_cast<std::int16_t>(wp);
        x.P(b).rounds[3].result_code = bc;
        x.P(b).rounds[3].points = static_cast<std::int16_t>(bp);
    };
    finish(1, 3, 'D', 'D', 1, 1);
    finish(5, 4, 'L', 'W', 0, 2);
    x.adjourned_count = 0;
    for (int r = 1; r <= 8; ++r) {
        auto& p = x.P(r);
        // The score is built from the total after round 2, not added to the old score, so it does
        // not matter what score held before. A player with 3 after round 2 who drew gets 4, and
        // the same 4 goes into score_after_round[3].
        p.score = static_cast<std::int16_t>(p.score_after_round[2] + p.rounds[3].points);
        p.score_after_round[3] = p.score;
        p.result_in = 0;
        p.director_paired = 0;
    }
    // The counters and flags now describe an event between two rounds: round 3 complete, pairing
    // closed, nothing adjourned. This is the state that gets saved.
    x.rounds_complete = 3;
    x.pairing_open = 0;
    x.round_complete = 1;
    x.results_entered = 3;
    x.reentry_count = x.prev_reentry_count = 0;

    Tournament back;
    ASSERT_EQ(Decode(EncodeDataFile(x), back).status, ReadStatus::kOk);
    auto copy = NewTournament();
    TakeStoredState(*copy, back);
    // The toss is copied by hand so that both pairings start from the same one; a different toss
    // could change the colours without any loss in the file.
    copy->coin_toss = x.coin_toss;
    // Both tournaments get the same preparation: bye list, pairing table, counters and player
    // marks are cleared before PairRound. A difference afterwards then points to something lost
    // between writing and reading.
    for (Tournament* u : {&x, copy.get()}) {
        ClearByeList(*u);
        u->pairing.fill({});
        u->next_board = 1;
        u->board_count = 0;
        u->results_entered = 0;
        u->pairing_open = 1;
        for (int r = 1; r <= u->player_count; ++r) u->P(r).result_in = u->P(r).paired_this_round = 0;
        PairRound(*u);
    }
    // Three games and one bye take seven players, so one of the eight stays out of round 4.
    EXPECT_EQ(x.board_count, 4);  // three games and the odd player's bye
    // Shows that round 4 really was paired. Without it, two tournaments left unpaired would
    // compare as equal too.
    EXPECT_NE(x.P(1).rounds[4].opponent, 0);
    ExpectSameStored(x, *copy);
    EXPECT_EQ(x.pairing_note, copy->pairing_note);
}

// A round with more entries than the file's boards is written with the
// larger pairing block and recognised by the file's length.
TEST(DataFile, PairingBeyondStandardBlockKept) {
    auto t = NewTournament();
    const int n = 620;
    for (int i = 1; i <= n; ++i) AddPlayer(*t, "P" + std::to_string(i), 2000 - i);
    t->current_round = 1;
    for (int b = 1; b <= 600; ++b) {
        // A bye needs one player a board, so 620 players are enough for 600 boards; with games
        // 1200 would be needed. Each player on a board also gets a matching entry for round 1.
        t->pairing[b] = {static_cast<std::int16_t>(b), kByeMarker, 0};
        SetRound(t->P(b), 1, 0, 0, 0, 0, 'U');
    }
    // Marks the last slot of the larger block. A writer or reader that stopped earlier would lose
    // it, and ExpectSameStored sees that because it is called with kPairingCapacity.
    t->pairing[kPairingCapacity] = {1, 2, 9};
    t->board_count = 600;
    const std::string file = EncodeDataFile(*t);
    EXPECT_EQ(file.size(), 3 + 500 + 108 + 6u * kPairingCapacity + n * std::size_t{kPlayerRecordBytes} + 80);
    Tournament back;
    ASSERT_EQ(Decode(file, back).status, ReadStatus::kOk);
    ExpectSameStored(*t, back, kPairingCapacity);

    // The same file cut down to the standard length no longer fits its
    // board count.
    Tournament cut;
    // Taking out the difference between the two blocks gives exactly the length of a file with the
    // standard block. The reader then allows for kMaxBoards boards, and the stored count of 600 is
    // too large.
    EXPECT_EQ(Decode(file.substr(0, file.size() - 6 * (kPairingCapacity - kMaxBoards)), cut).status,
              ReadStatus::kStateError);
}

TEST(DataFile, TitleOfFortyCharactersKeepsThirtyNine) {
    auto t = NewTournament();
    // The title is one character longer than the 39 the file has room for, while the time controls
    // fill their field exactly.
    t->tournament_title = std::string(40, 'T');
    t->time_controls = std::string(39, 'c');
    Tournament back;
    std::string file = EncodeDataFile(*t);
    // A title takes 40 bytes, a length byte and 39 characters. The first one therefore starts 80
    // bytes before the end of the file and the second one 40 bytes before it.
    EXPECT_EQ(static_cast<unsigned char>(file[file.size() - 80]), 39);
    ASSERT_EQ(Decode(file, back).status, ReadStatus::kOk);
    EXPECT_EQ(back.tournament_title, std::string(39, 'T'));
    EXPECT_EQ(back.time_controls, std::string(39, 'c'));

    // A length byte of 40 reads the 39 characters there are; above is damage.
    file[file.size() - 40] = 40;
    Tournament forty;
    ASSERT_EQ(Decode(file, forty).status, ReadStatus::kOk);
    EXPECT_EQ(forty.time_controls, std::string(39, 'c'));
    // The damage is in the second title only, yet both come back empty: a title error leaves no
    // half-read pair behind.
    file[file.size() - 40] = 41;
    Tournament bad;
    EXPECT_EQ(Decode(file, bad).status, ReadStatus::kTitleError);
    EXPECT_TRUE(bad.tournament_title.Empty());
    EXPECT_TRUE(bad.time_controls.Empty());
}

// --- Older versions, built byte by byte -------------------------------

struct OldFile {
    int version;  // 0 writes no version field
    // True gives the 500-byte state, false the 100-byte one, which has a shorter bye list, no
    // re-entry counts and two flags fewer.
    bool long_state;
    // Slots in the pairing block at 6 bytes each. It must be at least 2, since OldFileBytes fills
    // the first and the last slot separately.
    int boards;
    // True gives records of 191 bytes with 8 rounds, false records of 269 bytes with 14.
    bool legacy;
    bool titles;
};

// The state of a two-player event after round 1 (1 beat 2 on board 1).
// Flags: RoundComplete, PairingOpen, RatingOrder, AcceleratedPairing,
// BoardNumbers, TeamTournament, DoubleBlitz, TeamPairing.
void OldState(Bytes& b, const OldFile& f, const int (&flags)[8]) {
    // Players, boards (none: the table below is what a round left, and its
    // board 1 holds both players, whom the bye list could not name then),
    // rounds complete, current round.
    b.I16(2).I16(0).I16(1).I16(1);
    b.I16(0).I16(0).I16(2).I16(0);  // withdrawals, byes, next bye slot, results entered
    b.I16(0).I16(0).I16(7);         // adjourned, late entries, reserved
    // The short state comes to 100 bytes: 22 for the eleven counters, 72 for a bye list of 36 and
    // 6 for the flags. The last two flags, DoubleBlitz and TeamPairing, have no place in it.
    if (!f.long_state) {
        b.I16(2).Zeros(35 * 2);  // bye list 1..36
        for (int i = 0; i < 6; ++i) b.U8(flags[i]);
        return;
    }
    // The long state comes to 500 bytes: 22 for the counters, 400 for a bye list of 200, 6 for the
    // re-entry counts, 52 unused, 8 flags and 12 unused. The flags thus start at offset 480.
    b.I16(2).Zeros(199 * 2);
    b.I16(1).I16(2).I16(2);  // re-entries, previous, new
    b.Zeros(52);
    for (int flag : flags) b.U8(flag);
    b.Zeros(12);
}

// Writes 191 bytes. A text takes its width plus a length byte, so the name fills 21 bytes and the
// rating starts at offset 21. The scores and the rounds stop at 8.
void LegacyRecord(Bytes& b, const std::string& name, int rating, int kind, int opponent, int color, int points,
                  char code) {
    b.Text(name, 20).I16(rating).U8(kind).U8(0).Text("11112222", 8);
    b.I16(points).I16(5).I16(1234);                // score, colour preference, tentative rating
    b.I16(points).Zeros(7 * 2);                    // scores after rounds 1..8
    b.Text("Old Club", 20).Text("AB ", 3).Text("memo", 16);
    b.U8(' ').U8(1).U8(0).U8(0).U8(0);             // mark, result in, withdrawn, had bye, paired
    // The opponent's rating of 999 is wrong on purpose: the players are rated 1800 and 1700, so a
    // test can tell whether the reader kept the stored number or looked the opponent up.
    b.I16(opponent).I16(999).I16(-1).I16(color).I16(points).U8(code);  // round 1
    b.Zeros(7 * 11);
}

// The same fields as LegacyRecord with 14 rounds in place of 8. The six extra rounds add 12 bytes
// of scores and 66 bytes of entries, which takes the record from 191 to 269 bytes.
void CurrentRecord(Bytes& b, const std::string& name, int rating, int kind, int opponent, int color, int points,
                   char code) {
    b.Text(name, 20).I16(rating).U8(kind).U8(0).Text("11112222", 8);
    b.I16(points).I16(5).I16(1234);
    b.I16(points).Zeros(13 * 2);
    b.Text("Old Club", 20).Text("AB ", 3).Text("memo", 16);
    b.U8(' ').U8(1).U8(0).U8(0).U8(0);
    b.I16(opponent).I16(999).I16(-1).I16(color).I16(points).U8(code);
    b.Zeros(13 * 11);
}

// Puts the blocks together in file order: version field, state, adjourned games, pairing table,
// two players, titles. flags goes into the state, kind1 and kind2 into the two records, so a test
// can vary them without new layout code.
std::string OldFileBytes(const OldFile& f, const int (&flags)[8], int kind1, int kind2) {
    Bytes b;
    if (f.version > 0) b.U8(f.version).U8(f.version).U8(f.version);
    OldState(b, f, flags);
    // The state says that no game is adjourned, yet the first slot holds one. The reader is
    // expected to bring back the whole list and not just the slots in use.
    b.I16(2).I16(1).I16(1).Zeros(17 * 6);  // adjourned: one stale entry
    b.I16(1).I16(2).I16(1);                // board 1
    // Slots 2 up to the last but one. The first and last slots are written by the lines around it,
    // hence the 2 taken off.
    b.Zeros(6 * (f.boards - 2));
    b.I16(2).I16(1).I16(42);  // the last board of the block, stale
    // Both record writers have the same parameters, so one pointer serves for the two calls below.
    auto record = f.legacy ? LegacyRecord : CurrentRecord;
    record(b, "Old, Alpha", 1800, kind1, 2, 1, 2, 'W');
    record(b, "Old, Beta", 1700, kind2, 1, -1, 0, 'L');
    if (f.titles) b.Text("Old Open", 39).Text("40/2", 39);
    // Checks the builder itself, so that a slip in a field width shows here and not as a puzzling
    // read error. A version 1 file has 3 + 100 + 108 + 600 + 382 = 1193 bytes, a version 7 file 3
    // + 500 + 108 + 1800 + 538 + 80 = 3029.
    EXPECT_EQ(b.size(), (f.version > 0 ? 3u : 0u) + (f.long_state ? 500u : 100u) + 108u + 6u * f.boards +
                            2u * (f.legacy ? 191u : 269u) + (f.titles ? 80u : 0u));
    return b.str();
}

TEST(DataFile, OlderVersionsReadWithTheirConversions) {
    const int flags[8] = {1, 0, 1, 0, 1, 1, 1, 0};  // team tournament, file's TeamPairing 0
    for (int version = 0; version <= 8; ++version) {
        SCOPED_TRACE("version " + std::to_string(version));
        // The layout changes in three steps. Version 2 brings the 14-round records, 300 boards and
        // the titles, version 7 the long state, and version 8 the full kMaxBoards. Versions 0 and
        // 1 differ just in the version field.
        OldFile f{version, version >= 7, version <= 1 ? 100 : version <= 7 ? 300 : kMaxBoards, version <= 1,
                  version >= 2};
        // Before version 8 KindCode is only a mark: 3 (odd) is an estimate.
        const int kind1 = version < 8 ? 3 : 12, kind2 = version < 8 ? 2 : 1;
        Tournament t;
        ReadReport report = Decode(OldFileBytes(f, flags, kind1, kind2), t);
        ASSERT_EQ(report.status, ReadStatus::kOk);
        EXPECT_EQ(report.version, version);
        EXPECT_EQ(t.player_count, 2);
        EXPECT_EQ(t.current_round, 1);
        EXPECT_EQ(t.state_reserved, 7);
        EXPECT_EQ(t.bye_list[1], 2);
        EXPECT_EQ(t.round_complete, 1);
        EXPECT_EQ(t.rating_order, 1);
        EXPECT_EQ(t.board_numbers, 1);
        EXPECT_EQ(t.team_tournament, 1);
        // Before version 8 the value follows TeamTournament, which is 1 here although the flag
        // given for TeamPairing is 0. Version 8 takes the stored 0.
        EXPECT_EQ(t.team_pairing, version < 8 ? 1 : 0);
        // The short state has neither this flag nor the re-entry counts, so up to version 6 they
        // must read as 0 although the builder was given other values.
        EXPECT_EQ(t.double_blitz, version >= 7 ? 1 : 0);
        EXPECT_EQ(t.reentry_count, version >= 7 ? 1 : 0);
        EXPECT_EQ(t.new_reentry_count, version >= 7 ? 2 : 0);
        EXPECT_EQ(t.adjourned[1].white, 2);
        EXPECT_EQ(t.pairing[1].white, 1);
        EXPECT_EQ(t.pairing[1].black, 2);
        // The block's last board is kept when the table has room for it.
        EXPECT_EQ(t.pairing[f.boards].board_number, 42);
        EXPECT_EQ(t.pairing[f.boards + 1].board_number, 0);
        // The odd mark 3 becomes 10, while the even 2 stays as it is. In version 8 the stored 12
        // and 1 are real codes and pass unchanged.
        EXPECT_EQ(t.P(1).kind_code, version < 8 ? 10 : 12);
        EXPECT_EQ(t.P(2).kind_code, version < 8 ? 2 : 1);
        EXPECT_EQ(t.P(1).name, "Old, Alpha");
        EXPECT_EQ(t.P(1).club, "Old Club");
        EXPECT_EQ(t.P(1).team_code, "AB ");
        EXPECT_EQ(t.P(1).uscf_id, "11112222");
        EXPECT_EQ(t.P(1).score, 2);
        EXPECT_EQ(t.P(1).rounds[1].opponent, 2);
        EXPECT_EQ(t.P(1).rounds[1].result_code, 'W');
        EXPECT_EQ(t.P(2).rounds[1].color, -1);
        // For the legacy records the reader drops the memo, the colour preference and the
        // tentative rating, though the bytes hold "memo", 5 and 1234. It also replaces the stored
        // 999 by the opponent's own rating, so each of the two players shows the other's 1700 or
        // 1800.
        if (version <= 1) {
            EXPECT_TRUE(t.P(1).fees_memo.Empty());
            EXPECT_EQ(t.P(1).color_preference, 0);
            EXPECT_EQ(t.P(1).tentative_opponent_rating, 0);
            EXPECT_EQ(t.P(1).rounds[1].opponent_rating, 1700);
            EXPECT_EQ(t.P(2).rounds[1].opponent_rating, 1800);
            EXPECT_TRUE(t.tournament_title.Empty());
        } else {
            EXPECT_EQ(t.P(1).fees_memo, "memo");
            EXPECT_EQ(t.P(1).color_preference, 5);
            EXPECT_EQ(t.P(1).rounds[1].opponent_rating, 999);
            EXPECT_EQ(t.tournament_title, "Old Open");
            EXPECT_EQ(t.time_controls, "40/2");
        }
        EXPECT_TRUE(CheckInvariants(t, nullptr));
    }
}

// The opposite of the case above: here the file says 1 and the event is no team tournament, so the
// result must be 0. Together the two tests rule out a reader that always sets the flag or just
// copies it.
TEST(DataFile, VersionSevenTakesTeamPairingFromTeamStyle) {
    const int flags[8] = {1, 0, 0, 0, 0, 0, 0, 1};  // individual event, file's TeamPairing 1
    Tournament t;
    ASSERT_EQ(Decode(OldFileBytes({7, true, 300, false, true}, flags, 0, 0), t).status, ReadStatus::kOk);
    EXPECT_EQ(t.team_pairing, 0);
}

TEST(DataFile, VersionField) {
    const int flags[8] = {1, 0, 0, 0, 0, 0, 0, 0};
    // The heads are built with an explicit length of 3, because a string made from the zero bytes
    // alone would end at the first of them and be empty.
    struct Case {
        std::string head;
        int version;
    } cases[] = {
        {std::string("\x64\x64\x63", 3), 0},  // unequal bytes
        {std::string("\x09\x09\x09", 3), 0},  // equal but no version
        {std::string("\x00\x00\x00", 3), 0},
        {std::string("\x08\x08\x08", 3), 8},
        {std::string("\x01\x01\x01", 3), 1},
    };
    for (const Case& c : cases) {
        Tournament t;
        std::string file = c.head + OldFileBytes({0, true, kMaxBoards, false, true}, flags, 0, 0);
        // Only the version is compared. The body has the layout of version 8, so behind most of
        // these heads it does not fit the version found and the status says nothing useful.
        EXPECT_EQ(Decode(file, t).version, c.version) << int(c.head[0]) << " " << int(c.head[2]);
    }
    // Read from byte 0, a 9,9,9 head is a player count of 2313.
    Tournament t;
    EXPECT_EQ(Decode(std::string(1000, '\x09'), t).status, ReadStatus::kStateError);
    // A version 0 file is one without a version field: its first bytes are
    // the player count and the board count.
    Tournament v0;
    // The file starts with a player count of 2 and a board count of 0, that is with the bytes 2,
    // 0, 0. They are not equal, so they are not taken for a version field.
    ASSERT_EQ(Decode(OldFileBytes({0, false, 100, true, false}, flags, 0, 0), v0).status, ReadStatus::kOk);
    EXPECT_EQ(v0.player_count, 2);
}

TEST(DataFile, LegacyFlagsAndRoundsChecked) {
    int flags[8] = {1, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        // One of the first three flags at a time is set to 2. It is put back after the read, to 1
        // for RoundComplete and 0 for the others, so the next pass has a single bad flag again.
        flags[i] = 2;
        Tournament t;
        EXPECT_EQ(Decode(OldFileBytes({1, false, 100, true, false}, flags, 0, 0), t).status,
                  ReadStatus::kStateError)
            << i;
        flags[i] = i == 0;
    }
    // Legacy records hold 8 rounds: a ninth cannot be in the file.
    std::string file = OldFileBytes({1, false, 100, true, false}, flags, 0, 0);
    // The current round stands at offset 6 of the state, behind the 3 bytes of the version field.
    // Its low byte is enough to make it 9.
    file[3 + 6] = 9;
    Tournament t;
    EXPECT_EQ(Decode(file, t).status, ReadStatus::kStateError);
    // An even KindCode is taken as it stands, so only the valid ones pass.
    Tournament kind;
    // The conversion to 10 applies to odd marks only. The 4 stays 4, which is no valid code, and
    // the player is refused.
    EXPECT_EQ(Decode(OldFileBytes({1, false, 100, true, false}, flags, 4, 0), kind).status,
              ReadStatus::kPlayerError);
}

// --- Damaged files --------------------------------------------------------

constexpr std::size_t kPlayersAt = 3 + 500 + 108 + 6 * kMaxBoards;

TEST(DataFile, TruncatedFilesRefused) {
    auto t = MidRoundTournament();
    const std::string file = EncodeDataFile(*t);
    const std::size_t titles_at = kPlayersAt + 8 * kPlayerRecordBytes;
    // The expected status names the block in which the data ran out, so the cuts lie at the block
    // borders and on both sides of them. At kPlayersAt the state is whole and the first player is
    // missing, which makes it a player error and no longer a state error.
    struct Cut {
        std::size_t length;
        ReadStatus status;
    } cuts[] = {
        {0, ReadStatus::kStateError},
        {2, ReadStatus::kStateError},
        {3, ReadStatus::kStateError},
        {3 + 499, ReadStatus::kStateError},
        {503, ReadStatus::kStateError},
        {503 + 50, ReadStatus::kStateError},
        {611, ReadStatus::kStateError},
        {kPlayersAt - 1, ReadStatus::kStateError},
        {kPlayersAt, ReadStatus::kPlayerError},
        {kPlayersAt + 100, ReadStatus::kPlayerError},
        {kPlayersAt + 3 * kPlayerRecordBytes, ReadStatus::kPlayerError},
        {titles_at - 1, ReadStatus::kPlayerError},
        {titles_at, ReadStatus::kTitleError},
        {titles_at + 40, ReadStatus::kTitleError},
        {file.size() - 1, ReadStatus::kTitleError},
    };
    for (const Cut& c : cuts) {
        Tournament back;
        EXPECT_EQ(Decode(file.substr(0, c.length), back).status, c.status) << "cut at " << c.length;
    }
    // Every length short of the whole file is refused.
    for (std::size_t n = 0; n < file.size(); n += 7) {
        Tournament back;
        ASSERT_NE(Decode(file.substr(0, n), back).status, ReadStatus::kOk) << n;
    }
    // Legacy records are checked one by one too.
    const int flags[8] = {1, 0, 0, 0, 0, 0, 0, 0};
    std::string old = OldFileBytes({0, false, 100, true, false}, flags, 0, 0);
    // Without a version field the players start at 100 + 108 + 600 = 808. The cuts fall after the
    // state, before the first player, between the two players and one byte before the end.
    for (std::size_t n : {std::size_t{100}, std::size_t{100 + 108 + 600}, std::size_t{808 + 191},
                          old.size() - 1}) {
        Tournament back;
        EXPECT_NE(Decode(old.substr(0, n), back).status, ReadStatus::kOk) << n;
    }
}

// Writes a 16-bit value with the low byte first, as the file stores it. Negative values come out
// in two's complement: -1 becomes FF FF.
void Poke16(std::string& f, std::size_t at, int v) {
    f[at] = static_cast<char>(v & 0xFF);
    f[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

TEST(DataFile, OutOfRangeValuesRefused) {
    auto t = MidRoundTournament();
    const std::string good = EncodeDataFile(*t);
    // These helpers turn a field's place in its block into an offset in the file. This one skips
    // the version field, so the state's own offsets can be used: 0 is the player count, 22 the
    // first bye list entry, 480 the first flag.
    auto state = [](std::size_t at) { return 3 + at; };
    // b counts from 1. Field 0 is white, 1 black and 2 the board number, two bytes each.
    auto board = [](int b, int field) { return 3 + 500 + 108 + 6 * std::size_t(b - 1) + 2 * field; };
    auto player = [](int rank, std::size_t at) { return kPlayersAt + (rank - 1) * std::size_t{kPlayerRecordBytes} + at; };
    // The round entries start at offset 115 of a record and take 11 bytes each: opponent at 0,
    // colour at 6, points at 8, result code at 10. The second round's opponent is therefore at 115
    // + 11 = 126 in the record.
    auto round = [&](int rank, int r, std::size_t at) { return player(rank, 115 + 11 * std::size_t(r - 1) + at); };
    struct Case {
        const char* what;
        std::size_t at;
        int value;
        // True pokes a single byte, for lengths, flags and codes; false pokes 16 bits. With the
        // wrong choice the value would spill into the next field or leave half of the old number
        // standing.
        bool byte;
        ReadStatus status;
    } cases[] = {
        {"negative player count", state(0), -1, false, ReadStatus::kStateError},
        {"player count past the table", state(0), kMaxPlayers + 1, false, ReadStatus::kStateError},
        {"board count past the block", state(2), kMaxBoards + 1, false, ReadStatus::kStateError},
        {"negative board count", state(2), -1, false, ReadStatus::kStateError},
        {"rounds complete past current", state(4), 4, false, ReadStatus::kStateError},
        {"current round past the rounds", state(6), kMaxRounds + 1, false, ReadStatus::kStateError},
        {"negative withdrawals", state(8), -1, false, ReadStatus::kStateError},
        {"next bye slot 0", state(12), 0, false, ReadStatus::kStateError},
        {"results entered past the boards", state(14), 40, false, ReadStatus::kStateError},
        {"next bye slot past the list", state(12), kByeListSize + 2, false, ReadStatus::kStateError},
        {"adjourned count past the list", state(16), kMaxAdjourned + 1, false, ReadStatus::kStateError},
        {"bye list rank", state(22 + 2 * 5), 9, false, ReadStatus::kStateError},
        {"negative bye list rank", state(22), -4, false, ReadStatus::kStateError},
        {"flag not 0 or 1", state(481), 2, true, ReadStatus::kStateError},
        {"adjourned rank", 3 + 500, 9, false, ReadStatus::kStateError},
        {"adjourned round", 3 + 500 + 4, 4, false, ReadStatus::kStateError},
        {"board white 0", board(2, 0), 0, false, ReadStatus::kStateError},
        {"board white past players", board(1, 0), 9, false, ReadStatus::kStateError},
        {"board black -1", board(1, 1), -1, false, ReadStatus::kStateError},
        {"board against himself", board(1, 1), 1, false, ReadStatus::kStateError},
        {"name length", player(3, 0), 21, true, ReadStatus::kPlayerError},
        {"uscf id length", player(3, 25), 9, true, ReadStatus::kPlayerError},
        {"club length", player(3, 68), 21, true, ReadStatus::kPlayerError},
        {"team length", player(8, 89), 4, true, ReadStatus::kPlayerError},
        {"fees length", player(8, 93), 17, true, ReadStatus::kPlayerError},
        {"negative rating", player(2, 21), -5, false, ReadStatus::kPlayerError},
        {"kind code", player(2, 23), 5, true, ReadStatus::kPlayerError},
        {"opponent past players", round(5, 2, 0), 9, false, ReadStatus::kPlayerError},
        {"negative opponent", round(5, 1, 0), -2, false, ReadStatus::kPlayerError},
        {"opponent himself", round(5, 3, 0), 5, false, ReadStatus::kPlayerError},
        {"colour", round(1, 1, 6), 2, false, ReadStatus::kPlayerError},
        {"points", round(1, 1, 8), 5, false, ReadStatus::kPlayerError},
        {"points in a round not yet paired", round(1, 9, 8), 15, false, ReadStatus::kPlayerError},
        {"colour in a round not yet paired", round(2, 14, 6), 3, false, ReadStatus::kPlayerError},
        {"result code", round(1, 2, 10), 'Q', true, ReadStatus::kPlayerError},
    };
    // Each case starts from a fresh copy of the good file, so exactly one field is wrong and the
    // status can be put down to it. The values are judged against this event, which has eight
    // players and is in round 3: rank 9 and an adjourned game of round 4 are both out of range.
    for (const Case& c : cases) {
        std::string f = good;
        if (c.byte)
            f[c.at] = static_cast<char>(c.value);
        else
            Poke16(f, c.at, c.value);
        Tournament back;
        EXPECT_EQ(Decode(f, back).status, c.status) << c.what;
    }
    // Read in: an opponent in a round not yet paired is stale (the round's
    // entry is cleared when it is paired), and a score that does not add up
    // is wrong but can be played on and revised.
    for (auto [at, value] : {std::pair{round(5, 9, 0), 900}, std::pair{player(4, 34), -1},
                             std::pair{player(4, 40 + 2), 57}}) {
        // The three pokes are an opponent of 900 in round 9, a score of -1, and 57 as the score
        // after round 2, which lies one 16-bit step behind the scores' start at offset 40.
        std::string f = good;
        Poke16(f, at, value);
        Tournament back;
        EXPECT_EQ(Decode(f, back).status, ReadStatus::kOk) << at;
    }
}

// The first three texts are the ones the retrieve dialogue puts into its message line, including
// the two blanks before "Data".
TEST(DataFile, ReadErrorMessages) {
    EXPECT_EQ(ReadErrorMessage(ReadStatus::kStateError), "Error reading from file.  Data reset.");
    EXPECT_EQ(ReadErrorMessage(ReadStatus::kPlayerError), "Error reading player data.  Data reset.");
    EXPECT_EQ(ReadErrorMessage(ReadStatus::kTitleError), "Error reading tournament titles.  Data reset.");
    EXPECT_EQ(ReadErrorMessage(ReadStatus::kOutOfMemory), "Not enough memory.");
}

// --- File names -------------------------------------------------------------

TEST(DataFileNames, StemAndBaseName) {
    // The stem ends before the first dot of the last path part, so "open.reg.bak" gives "open",
    // while dots in a folder such as "tour.d" or ".." do not count. Both kinds of slash separate
    // folders. A name that ends in a separator has an empty base.
    struct Case {
        const char* name;
        const char* stem;
        const char* base;
    } cases[] = {
        {"c:\\tour\\open.5c", "c:\\tour\\open", "open"},
        {"open", "open", "open"},
        {"open.reg", "open", "open"},
        {"open.reg.bak", "open", "open"},
        {"/home/td/spring.2A", "/home/td/spring", "spring"},
        {"../events/spring.2A", "../events/spring", "spring"},
        {"c:\\tour.d\\open.3c", "c:\\tour.d\\open", "open"},
        {"a:\\", "a:\\", ""},
    };
    for (const Case& c : cases) {
        Tournament t;
        SetFileNames(t, c.name);
        EXPECT_EQ(t.file_stem, c.stem) << c.name;
        EXPECT_EQ(t.file_base_name, c.base) << c.name;
    }
}

TEST(DataFileNames, DefaultExtension) {
    Tournament t;
    t.file_stem = "c:\\tour\\open";
    // An empty base name is what counts as no file used yet; the stem alone does not bring a
    // default.
    EXPECT_EQ(DefaultSaveName(t), "");  // no file used yet
    t.file_base_name = "open";
    EXPECT_EQ(DefaultSaveName(t), "c:\\tour\\open.reg");
    t.current_round = 2;
    t.rounds_complete = 1;
    // The extension is the current round and a letter: A while the round is still open, C once
    // rounds_complete has caught up with it. Before the first round it is "reg".
    EXPECT_EQ(DefaultSaveName(t), "c:\\tour\\open.2A");
    t.rounds_complete = 2;
    EXPECT_EQ(DefaultSaveName(t), "c:\\tour\\open.2C");
    t.current_round = 12;
    t.rounds_complete = 11;
    EXPECT_EQ(DefaultSaveName(t), "c:\\tour\\open.12A");
}

TEST(DataFileNames, RecentNamesNewestFirstTenKept) {
    Tournament t;
    RememberFileName(t, "a");
    RememberFileName(t, "b");
    RememberFileName(t, "a");  // already there: nothing moves
    EXPECT_EQ(t.recent_count, 2);
    EXPECT_EQ(t.recent_files[1], "b");
    EXPECT_EQ(t.recent_files[2], "a");
    // Eleven different names have now been given for ten places: n9 down to n1, then "b", then
    // "a". The oldest is the one to go.
    for (int i = 1; i <= 9; ++i) RememberFileName(t, "n" + std::to_string(i));
    EXPECT_EQ(t.recent_count, 10);
    EXPECT_EQ(t.recent_files[1], "n9");
    EXPECT_EQ(t.recent_files[9], "n1");
    EXPECT_EQ(t.recent_files[10], "b");  // "a" fell off
    EXPECT_TRUE(IsResetKeyword("Reset"));
    EXPECT_FALSE(IsResetKeyword("reSet"));
}

}  // namespace
}  // namespace brevanto::testing
