// Small tournaments for the make-pairings dialogue tests, played through the
// shared builder, and a fingerprint of everything a cancelled dialogue must
// leave as it found it.
#pragma once

#include <algorithm>

#include <sstream>
#include <string>
#include <vector>

#include "model/tournament.h"
#include "support/event_builder.h"
#include "support/test_support.h"

namespace brevanto::testing {

// n players in rating order (2000, 1990, ... down to unrated), each with a
// one-word name of his own, so that no first-round rule bars any pair.
inline void AddField(Tournament& t, int n) {
    for (int i = 1; i <= n; ++i) {
        std::string name = "P" + std::to_string(100 + i);
        AddPlayer(t, name, std::max(2010 - 10 * i, 0));
    }
    t.rating_order = 1;
}

// Round 1 paired by hand in the dialogue: boards (1, 2), (3, 4), ...; an odd
// last player gets a full-point bye; White wins every game. With
// `results_in` false the last game's result is still missing. The results
// screen is not left, so RoundsComplete stays 0; RoundComplete says whether
// every result is in, as the screen shows it.
inline void PlayFirstRound(Tournament& t, bool results_in = true) {
    const int n = t.player_count;
    EventBuilder ev(t);
    std::vector<EventBuilder::HandBoard> boards;
    for (int w = 1; w + 1 <= n; w += 2) boards.push_back({w, w + 1});
    std::vector<EventBuilder::HandBye> byes;
    if (n % 2 == 1) byes.push_back({n, 2});
    ASSERT_TRUE(ev.PairByHand(boards, byes));
    for (std::size_t i = 0; i < boards.size(); ++i) {
        if (!results_in && i + 1 == boards.size()) break;
        ASSERT_TRUE(ev.Result(ev.BoardOf(boards[i].white), ResultKey::kWin));
    }
    t.round_complete = ResultsComplete(t) ? 1 : 0;
}

// Everything a cancelled dialogue must give back, as text (the undo record
// itself and the message line are left out).
inline std::string Fingerprint(const Tournament& t) {
    std::ostringstream o;
    o << "counts " << t.player_count << ' ' << t.current_round << ' ' << t.rounds_complete << ' '
      << t.board_count << ' ' << t.next_board << ' ' << t.next_bye_slot << ' ' << t.bye_count << ' '
      << t.results_entered << ' ' << t.withdraw_count << ' ' << t.reentry_count << ' ' << t.new_reentry_count
      << ' ' << t.late_entry_count << ' ' << t.adjourned_count << ' ' << t.coin_toss << ' '
      << t.forced_pair_number << '\n';
    o << "flags " << int(t.pairing_open) << int(t.round_complete) << int(t.rating_order)
      << int(t.accelerated_pairing) << int(t.ignore_clubs) << int(t.team_tournament) << int(t.team_pairing)
      << int(t.double_blitz) << int(t.board_numbers) << int(t.automatic_pairing) << '\n';
    o << "note [" << t.pairing_note << "]\n";
    o << "pairing";
    for (int b = 1; b <= kPairingCapacity; ++b) {
        const BoardPairing& bp = t.pairing[b];
        if (bp.white || bp.black || bp.board_number)
            o << ' ' << b << ':' << bp.white << '/' << bp.black << '/' << bp.board_number;
    }
    o << "\nbyes";
    for (int i = 1; i <= kByeListSize; ++i) o << ' ' << t.bye_list[i];
    o << '\n';
    for (int r = 1; r <= t.player_count; ++r) {
        const PlayerRecord& p = t.P(r);
        o << r << ' ' << p.name.Str() << ' ' << p.rating << ' ' << int(p.director_paired) << ' ' << p.score
          << ' ' << int(p.round_mark) << int(p.result_in) << int(p.withdrawn) << int(p.had_bye)
          << int(p.paired_this_round) << " sar";
        for (int k = 1; k <= kMaxRounds; ++k) o << ' ' << p.score_after_round[k];
        for (int k = 1; k <= kMaxRounds; ++k) {
            const RoundEntry& e = p.rounds[k];
            o << " [" << e.opponent << ',' << e.opponent_rating << ',' << e.opponent_color_preference << ','
              << e.color << ',' << e.points << ',' << int(e.result_code) << ']';
        }
        o << '\n';
    }
    return o.str();
}

}  // namespace brevanto::testing
