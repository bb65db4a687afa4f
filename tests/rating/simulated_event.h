// A whole simulated event of three sections, played through the program's
// own steps (registration, pairing with byes by hand, results, forfeits,
// withdrawals, late entries) and saved as data files, for the tests that
// read its rating report back:
//
//   blitz.5c    double blitz, 13 players, 5 rounds, every match outcome
//   reserve.5c  31 players, 5 rounds: two withdraw after round 2, two enter
//               late after round 2 (one credited a half point, one nothing),
//               byes given by hand in round 3 (a half and a full point),
//               two boards forfeited in round 4 (one a forfeited draw)
//   open.4c     998 players, 4 rounds
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "files/data_file.h"
#include "pairing/round.h"
#include "platform/files.h"
#include "players/late_entry.h"
#include "players/registration.h"
#include "players/roster_changes.h"
#include "results/result_entry.h"
#include "support/test_support.h"

namespace brevanto::testing::simulated_event {

// Registers a player as the form does; his US Chess id is 8 digits from
// `id`. Returns his rank.
inline int Register(Tournament& t, const std::string& name, int rating, int id) {
    FormTexts form;
    form[1] = name;
    form[2] = rating > 0 ? std::to_string(rating) : "unr.";
    form[3] = std::to_string(10000000 + id);
    auto record = NewPlayerRecord();
    if (FillRecordFromForm(t, form, *record) != FormVerdict::kAccepted) return 0;
    return PlaceNewPlayer(t, std::move(record));
}

// Pairs the next round automatically after the byes given by hand
// (rank, half points).
inline void Pair(Tournament& t, const std::vector<std::pair<int, int>>& hand_byes = {}) {
    if (CheckAndPrepareRound(t) != PairingRefusal::kNone) return;
    auto s = std::make_unique<PairingDialogueState>();
    BeginDialogue(t, *s);
    for (auto [rank, value] : hand_byes) GiveHandBye(t, *s, rank, value);
    t.automatic_pairing = 1;
    t.board_numbers = 1;
    CompletePairing(t, *s);
}

// Enters a result on every board by turns of the keys that apply, then
// leaves the results screen. Boards in `forfeit` are turned into forfeits.
inline void Results(Tournament& t, int turn, const std::vector<int>& forfeit = {}) {
    static constexpr ResultKey kNormal[] = {ResultKey::kWin, ResultKey::kDraw, ResultKey::kLoss, ResultKey::kWin};
    static constexpr ResultKey kBlitz[] = {ResultKey::kDoubleWin, ResultKey::kWinDraw, ResultKey::kWin,
                                           ResultKey::kDraw, ResultKey::kLoss};
    for (int b = 1; b <= t.board_count; ++b) {
        const int k = b + turn;
        RecordResult(t, b, kWhiteSide, t.double_blitz ? kBlitz[k % 5] : kNormal[k % 4]);
    }
    for (int b : forfeit) ForfeitBoard(t, b);
    LeaveResults(t);
}

inline void Play(Tournament& t, int turn, const std::vector<std::pair<int, int>>& byes = {},
                 const std::vector<int>& forfeit = {}) {
    Pair(t, byes);
    Results(t, turn, forfeit);
}

// "Name0001, First" with a few names of letters with accents (code page
// 437) and one name without a comma.
inline std::string PlayerName(int i) {
    if (i == 3) return "M\x81ller, J\x81rgen";
    if (i == 5) return "Nu\xA4""ez, Jos\x82";
    if (i == 7) return "Kim Lee";
    char buf[24];
    std::snprintf(buf, sizeof buf, "Player%04d, Pat", i);
    return buf;
}

inline std::unique_ptr<Tournament> Blitz() {
    auto t = NewTournament();
    t->tournament_title = "Friday Blitz";
    t->time_controls = "G/5 d0";
    for (int i = 1; i <= 13; ++i) Register(*t, PlayerName(i), 2200 - 50 * i, 100 + i);
    t->double_blitz = 1;
    for (int r = 1; r <= 5; ++r) Play(*t, r);
    return t;
}

inline std::unique_ptr<Tournament> Reserve() {
    auto t = NewTournament();
    t->tournament_title = "Reserve";
    t->time_controls = "G/90, d/5";
    for (int i = 1; i <= 31; ++i) Register(*t, PlayerName(i), i % 9 == 0 ? 0 : 1800 - 10 * i, 200 + i);
    Play(*t, 1);
    Play(*t, 2);
    WithdrawPlayer(*t, 4);
    WithdrawPlayer(*t, 17);
    const int half = Register(*t, "Late, Lou", 1650, 301);
    CreditLateEntry(*t, half, LateEntryCredit::kHalfPointBye);
    const int zero = Register(*t, "Later, Lee", 0, 302);
    CreditLateEntry(*t, zero, LateEntryCredit::kZero);
    Play(*t, 3, {{1, 1}, {2, 2}});
    Play(*t, 4, {}, {1, 2});
    Play(*t, 5);
    return t;
}

inline std::unique_ptr<Tournament> Open() {
    auto t = NewTournament();
    t->tournament_title = "Open";
    t->time_controls = "40/120, SD/30 d5";
    for (int i = 1; i <= kMaxPlayers; ++i) Register(*t, PlayerName(i), 2600 - 2 * i, 1000 + i);
    for (int r = 1; r <= 4; ++r) Play(*t, r);
    return t;
}

// Saves the three data files in the current folder; false on failure.
inline bool SaveEvent() {
    return AtomicSave("blitz.5c", EncodeDataFile(*Blitz())) == SaveResult::kSaved &&
           AtomicSave("reserve.5c", EncodeDataFile(*Reserve())) == SaveResult::kSaved &&
           AtomicSave("open.4c", EncodeDataFile(*Open())) == SaveResult::kSaved;
}

inline constexpr const char* kEventFile =
    "# The simulated event\n"
    "Event name = Simulated Winter Open\n"
    "Affiliate = A1234567\n"
    "Chief TD = 20000001\n"
    "Other TDs = 20000003\n"
    "City = Springfield\n"
    "State = IL\n"
    "ZIP = 62701\n"
    "First day = 2026-01-09\n"
    "Last day = 2026-01-11\n"
    "Section open.4c = Open Section\n";

}  // namespace brevanto::testing::simulated_event
