// Fixtures shared by the data-file tests: a fresh working directory per
// test, a byte writer for building files by hand, and a tournament saved in
// the middle of a round.
#pragma once

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "model/tournament.h"
#include "support/scratch_dir.h"
#include "support/test_support.h"

namespace brevanto::testing {

// Little-endian bytes, written field by field as the file tables lay them out.
class Bytes {
public:
    Bytes& U8(int v) {
        s_.push_back(static_cast<char>(v & 0xFF));
        return *this;
    }
    Bytes& I16(int v) { return U8(v).U8(v >> 8); }
    Bytes& Zeros(std::size_t n) {
        s_.append(n, '\0');
        return *this;
    }
    // A length byte and `capacity` character bytes.
    Bytes& Text(const std::string& text, std::size_t capacity) {
        U8(static_cast<int>(text.size()));
        s_ += text;
        return Zeros(capacity - text.size());
    }
    const std::string& str() const { return s_; }
    std::size_t size() const { return s_.size(); }

private:
    std::string s_;
};

inline void SetRound(PlayerRecord& p, int round, int opponent, int rating, int color, int points, char code) {
    RoundEntry& e = p.rounds[round];
    e.opponent = static_cast<std::int16_t>(opponent);
    e.opponent_rating = static_cast<std::int16_t>(rating);
    e.opponent_color_preference = static_cast<std::int16_t>(-color);
    e.color = static_cast<std::int16_t>(color);
    e.points = static_cast<std::int16_t>(points);
    e.result_code = code;
}

// Makes `name` (in the current directory) an entry that exists but cannot
// be opened for reading: a file without read permission, or, where that is
// still readable (running as root), a Unix socket, which no one can open.
inline void MakeUnreadable(const std::string& name) {
    std::FILE* f = std::fopen(name.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("secret", f);
    std::fclose(f);
    ::chmod(name.c_str(), 0);
    if (::access(name.c_str(), R_OK) != 0) return;
    std::remove(name.c_str());
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    ASSERT_LT(name.size(), sizeof addr.sun_path);
    std::memcpy(addr.sun_path, name.c_str(), name.size());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(fd);
}

// Eight players after two complete rounds, round 3 paired: board 1 pending,
// board 2 decided, board 3 adjourned, a bye given by hand on board 4, a
// withdrawn player, team codes, estimated ratings, a computer, the
// reserved and unused state bytes set, stale boards past the last one.
inline std::unique_ptr<Tournament> MidRoundTournament() {
    auto t = NewTournament();
    const char* names[] = {"Avery, Kim", "Brook, Lee", "Cole, Max", "Dale, Sam",
                           "Ellis, Jo", "Frost, Ty", "Gray, Pat", "Hale, Ro"};
    const int ratings[] = {2210, 2105, 1980, 1875, 1760, 1640, 1500, 0};
    for (int i = 0; i < 8; ++i)
        AddPlayer(*t, names[i], ratings[i], i % 2 ? "BLU" : "RED", i < 4 ? "Downtown CC" : "");
    Tournament& x = *t;
    x.P(2).kind_code = kEstimatedRating + kNoComputers;
    x.P(5).kind_code = kIsComputer;
    x.P(8).kind_code = kEstimatedRating;
    x.P(3).uscf_id = "12345678";
    x.P(4).fees_memo = "paid $40";
    x.P(6).team_code = "   ";
    x.P(1).color_preference = -3;
    x.P(1).tentative_opponent_rating = 2105;
    x.P(7).name.bytes[19] = 'q';  // a byte past the length, carried as stored
    // Rounds 1 and 2: 1-5 W, 2-6 D, 3-7 W, 4-8 L; 1-2 D, 3-4 W, 5-7 L, 6-8 F.
    auto game = [&](int r, int w, int b, char wc, char bc, int wp, int bp) {
        SetRound(x.P(w), r, b, x.P(b).rating, 1, wp, wc);
        SetRound(x.P(b), r, w, x.P(w).rating, -1, bp, bc);
    };
    game(1, 1, 5, 'W', 'L', 2, 0);
    game(1, 2, 6, 'D', 'D', 1, 1);
    game(1, 3, 7, 'W', 'L', 2, 0);
    game(1, 8, 4, 'W', 'L', 2, 0);
    game(2, 1, 2, 'D', 'D', 1, 1);
    game(2, 3, 4, 'W', 'L', 2, 0);
    game(2, 7, 5, 'W', 'L', 2, 0);
    game(2, 6, 8, 'X', 'F', 2, 0);
    for (int r = 1; r <= 8; ++r) {
        int s1 = x.P(r).rounds[1].points, s2 = s1 + x.P(r).rounds[2].points;
        x.P(r).score_after_round[1] = static_cast<std::int16_t>(s1);
        x.P(r).score_after_round[2] = static_cast<std::int16_t>(s2);
        x.P(r).score = static_cast<std::int16_t>(s2);
        x.P(r).round_mark = ' ';
        x.P(r).result_in = 0;
    }
    // Round 3: 1-3 pending, 2-6 won by 2, 5-4 adjourned, 7 a half-point
    // bye given by hand, 8 withdrawn.
    SetRound(x.P(1), 3, 3, 1980, 1, 0, ' ');
    SetRound(x.P(3), 3, 1, 2210, -1, 0, ' ');
    SetRound(x.P(2), 3, 6, 1640, 1, 2, 'W');
    SetRound(x.P(6), 3, 2, 2105, -1, 0, 'L');
    x.P(2).round_mark = '1';
    x.P(6).round_mark = '0';
    x.P(2).result_in = x.P(6).result_in = 1;
    SetRound(x.P(5), 3, 4, 1875, 1, 0, ' ');
    SetRound(x.P(4), 3, 5, 1760, -1, 0, ' ');
    SetRound(x.P(7), 3, 0, 0, 0, 1, 'H');
    x.P(7).round_mark = kHalfSign;
    x.P(7).result_in = 1;
    x.P(7).had_bye = 1;
    x.P(7).director_paired = 1;
    x.P(8).withdrawn = 1;
    SetRound(x.P(8), 3, 0, 0, 0, 0, 'U');
    x.P(8).result_in = 1;

    x.pairing[1] = {1, 3, 1};
    x.pairing[2] = {2, 6, 2};
    x.pairing[3] = {5, 4, 3};
    x.pairing[4] = {7, kByeMarker, 0};
    x.pairing[9] = {4, 5, 17};  // stale, past the last board
    x.pairing[kMaxBoards] = {1, 2, 3};
    x.board_count = 4;
    x.current_round = 3;
    x.rounds_complete = 2;
    x.results_entered = 1;
    x.bye_count = 1;
    x.bye_list[1] = 7;
    x.next_bye_slot = 2;
    x.withdraw_count = 1;
    x.adjourned[1] = {5, 4, 3};
    x.adjourned_count = 1;
    x.late_entry_count = 0;
    x.reentry_count = 1;
    x.prev_reentry_count = 1;
    x.new_reentry_count = 0;
    x.round_complete = 0;
    x.pairing_open = 1;
    x.rating_order = 1;
    x.accelerated_pairing = 1;
    x.board_numbers = 1;
    x.team_tournament = 1;
    x.team_pairing = 0;
    x.double_blitz = 0;
    x.state_reserved = 0x1234;
    for (std::size_t i = 0; i < x.state_unused_a.size(); ++i) x.state_unused_a[i] = static_cast<std::uint8_t>(i + 1);
    for (std::size_t i = 0; i < x.state_unused_b.size(); ++i) x.state_unused_b[i] = static_cast<std::uint8_t>(0xF0 + i);
    x.tournament_title = "Spring Open 2027";
    x.time_controls = "G/90 d5";
    x.data_saved = 0;
    RebuildAlphaOrder(x);
    return t;
}

}  // namespace brevanto::testing
