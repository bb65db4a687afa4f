// Seeded events for the bench signature and the pairing benchmark: a field
// built directly in code, rounds opened and finished as the make-pairings
// dialogue does and results entered as on the results screen (the shared
// builder's), the results from a fixed generator. Everything here is
// deterministic on every platform (SplitMix64, no library distributions),
// so the signature only changes when the pairings do.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/tournament.h"
#include "pairing/engine.h"
#include "support/event_builder.h"

namespace brevanto::testing {

struct SplitMix64 {
    std::uint64_t state;
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
};

struct EventPlan {
    int players = 100;
    int teams = 0;          // > 0: a team event, players dealt round the teams
    bool accelerated = false;
    bool double_blitz = false;
    bool club_sensitive = false;
    bool computers = false;  // a few computers and players who refuse them
    std::uint64_t seed = 1;
};

inline void SetupEvent(Tournament& t, const EventPlan& plan) {
    ResetTournament(t, static_cast<int>(plan.seed & 1));
    SetOptionDefaults(t.options, false);
    SplitMix64 rng{plan.seed};
    // Ratings in descending order, as the rating sort leaves the table.
    int rating = 2700;
    // Team members are spread over the field at random, the same number on
    // every team.
    std::vector<int> team_of(plan.players + 1, 0);
    for (int i = 1; i <= plan.players; ++i) team_of[i] = plan.teams > 0 ? (i - 1) % plan.teams : 0;
    for (int i = plan.players; i > 1; --i) std::swap(team_of[i], team_of[1 + rng.Below(i)]);
    static const char* const kFamilies[] = {"Smith", "Lee", "Chen", "Novak", "Kim", "Garcia"};
    for (int i = 1; i <= plan.players; ++i) {
        auto p = NewPlayerRecord();
        std::string name = kFamilies[rng.Below(6)];
        name.append(", P");
        name.append(std::to_string(i));
        p->name = name;
        rating -= rng.Below(6);
        p->rating = static_cast<std::int16_t>(rng.Below(20) == 0 ? 0 : std::max(rating, 100));
        if (plan.computers && rng.Below(15) == 0) p->kind_code = static_cast<std::uint8_t>(1 + rng.Below(2));
        if (plan.club_sensitive) {
            std::string club = "Club";
            club.append(std::to_string(rng.Below(8)));
            p->club = club;
        }
        if (plan.teams > 0) {
            std::string code = "T";
            code.append(std::to_string(team_of[i]));
            code.resize(3, ' ');
            p->team_code = code;
        } else {
            p->team_code = "   ";
        }
        p->result_in = 1;
        AppendPlayer(t, std::move(p));
    }
    // Unrated players go last, as the rating sort would put them.
    SortByRating(t);
    t.accelerated_pairing = plan.accelerated;
    t.double_blitz = plan.double_blitz;
    t.ignore_clubs = !plan.club_sensitive;
    t.team_tournament = t.team_pairing = plan.teams > 0;
}

// Opens round R + 1 (R = the current round, whose results are all in) as
// the make-pairings dialogue does, through the shared builder.
inline void OpenNextRound(Tournament& t) { EventBuilder(t).OpenRoundForEngine(); }

// After the engine: byes behind the games and the round counter moved on,
// as the dialogue finishes a round.
inline void FinishPairedRound(Tournament& t) { EventBuilder(t).FinishEngineRound(); }

// Results of the current round, entered on the results screen's keys:
// white wins 4 in 10, draws 2 in 10 (double blitz: 0..4 half points each);
// then the results screen is left.
inline void EnterResults(Tournament& t, SplitMix64& rng) {
    EventBuilder ev(t);
    for (int e = 1; e <= t.board_count; ++e) {
        if (t.pairing[e].black <= 0) continue;
        int k = rng.Below(10);
        int pw = t.double_blitz ? rng.Below(5) : k < 4 ? 2 : k < 6 ? 1 : 0;
        ev.Result(e, WhiteKeyFor(t.double_blitz != 0, pw));
    }
    ev.LeaveResultsScreen();
}

// Pairs, finishes and plays `rounds` rounds.
inline void PlayRounds(Tournament& t, int rounds, SplitMix64& rng) {
    for (int k = 0; k < rounds && t.current_round < kMaxRounds; ++k) {
        OpenNextRound(t);
        PairRound(t);
        FinishPairedRound(t);
        EnterResults(t, rng);
    }
}

inline std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    // FNV-1a over the value's bytes.
    for (int i = 0; i < 8; ++i) {
        h ^= (v >> (8 * i)) & 0xFF;
        h *= 0x100000001B3ull;
    }
    return h;
}

// Every table entry and colour of the event's rounds, hashed.
inline std::uint64_t EventSignature(const EventPlan& plan, int rounds) {
    auto t = std::make_unique<Tournament>();
    SetupEvent(*t, plan);
    SplitMix64 rng{plan.seed * 31 + 7};
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (int k = 0; k < rounds && t->current_round < kMaxRounds; ++k) {
        OpenNextRound(*t);
        PairRound(*t);
        h = Mix(h, static_cast<std::uint64_t>(t->board_count));
        for (int e = 1; e < t->next_board; ++e) {
            const BoardPairing& bp = t->pairing[e];
            h = Mix(h, static_cast<std::uint64_t>(static_cast<std::uint16_t>(bp.white)) << 16 |
                           static_cast<std::uint16_t>(bp.black));
        }
        for (char c : t->pairing_note) h = Mix(h, static_cast<unsigned char>(c));
        FinishPairedRound(*t);
        EnterResults(*t, rng);
    }
    return h;
}

// The bench signature: a club-sensitive open event with computers and
// accelerated pairings, a team event, and a double-blitz event whose scores
// pass 27 half points.
inline std::uint64_t PairingSignature() {
    std::uint64_t h = 0;
    h = Mix(h, EventSignature({.players = 151, .accelerated = true, .club_sensitive = true,
                               .computers = true, .seed = 11},
                              9));
    h = Mix(h, EventSignature({.players = 120, .teams = 10, .seed = 22}, 7));
    h = Mix(h, EventSignature({.players = 41, .double_blitz = true, .seed = 33}, 12));
    h = Mix(h, EventSignature({.players = 600, .seed = 44}, 8));
    return h;
}

}  // namespace brevanto::testing
