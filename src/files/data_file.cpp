/*
 * Turns a tournament into the bytes of a data file and back, and keeps the names such files are
 * saved under. EncodeDataFile lays the blocks one after another into a string sized beforehand.
 * DecodeDataFile walks them in the same order into a fresh tournament, and TakeStoredState then
 * moves a successful result into the live one. Out and In are byte cursors without bounds checks,
 * so the encoder and decoder do the size arithmetic around them. The packing and unpacking
 * routines name their fields in the same order, and that order is the file format.
 */
#include "files/data_file.h"

#include "platform/files.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace brevanto {

namespace {

// State block offsets (the eleven counters from 0, the reserved word last at 20).
constexpr std::size_t kByeListAt = 22;
// The bye list fills the bytes from 22 up to here, 400 bytes or room for 200 two-byte entries.
// Three re-entry counters follow and end at 422 + 6 = 428.
constexpr std::size_t kReentryAt = 422;
constexpr std::size_t kUnusedAAt = 428;
// Eight flag bytes, 480 to 487, end exactly where the second unused area begins.
constexpr std::size_t kFlagsAt = 480;
constexpr std::size_t kUnusedBAt = 488;
// In a 100-byte block the six flags RoundComplete..TeamTournament.
constexpr std::size_t kShortFlagsAt = 94;
// 94 + 6 = 100, so these flags are the last bytes of the short block.
constexpr std::size_t kShortFlagCount = 6;

constexpr std::size_t kStandardBoards = kMaxBoards;
constexpr std::size_t kExtendedBoards = kPairingCapacity;

// Little-endian byte output.
class Out {
public:
    // The cursor knows no end: the caller must supply a buffer large enough for all that is
    // written through it.
    explicit Out(std::uint8_t* p) : p_(p) {}
    void U8(std::uint8_t v) { *p_++ = v; }
    void I16(std::int16_t v) {
        // Working on the unsigned value keeps sign bits out of the shift. For example, -2 becomes
        // 0xFFFE and is written as FE, FF.
        auto u = static_cast<std::uint16_t>(v);
        *p_++ = static_cast<std::uint8_t>(u & 0xFF);
        *p_++ = static_cast<std::uint8_t>(u >> 8);
    }
    void Char(char c) { U8(static_cast<std::uint8_t>(c)); }
    template <std::size_t N>
    void Text(const FixedText<N>& t) {
        U8(t.length);
        // All N bytes go out whatever the length byte says, so the field has a fixed width and the
        // fields after it keep their offsets.
        std::memcpy(p_, t.bytes.data(), N);
        p_ += N;
    }
    // Five 16-bit values and one code byte make 11 bytes per round.
    void Round(const RoundEntry& e) {
        I16(e.opponent);
        I16(e.opponent_rating);
        I16(e.opponent_color_preference);
        I16(e.color);
        I16(e.points);
        Char(e.result_code);
    }

private:
    std::uint8_t* p_;
};

// The reading counterpart of Out, field for field. It checks no bounds, so DecodeDataFile tests
// the remaining size before it reads a block through it.
class In {
public:
    explicit In(const std::uint8_t* p) : p_(p) {}
    std::uint8_t U8() { return *p_++; }
    std::int16_t I16() {
        auto u = static_cast<std::uint16_t>(p_[0] | (p_[1] << 8));
        p_ += 2;
        return static_cast<std::int16_t>(u);
    }
    char Char() { return static_cast<char>(U8()); }
    // The length byte is kept as stored; the reader checks it.
    template <std::size_t N>
    void Text(FixedText<N>& t) {
        t.length = U8();
        std::memcpy(t.bytes.data(), p_, N);
        p_ += N;
    }
    void Round(RoundEntry& e) {
        e.opponent = I16();
        e.opponent_rating = I16();
        e.opponent_color_preference = I16();
        e.color = I16();
        e.points = I16();
        e.result_code = Char();
    }
    void Skip(std::size_t n) { p_ += n; }

private:
    const std::uint8_t* p_;
};

// A record as NewPlayerRecord gives it, with every byte zero (the data file's
// notion of a new record: a zero result code, a zero round mark).
void ZeroRecord(PlayerRecord& p) {
    p = PlayerRecord{};
    p.round_mark = 0;
    for (auto& e : p.rounds) e.result_code = 0;
}

std::int16_t Get16(const StateBlock& b, std::size_t at) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)));
}
void Put16(StateBlock& b, std::size_t at, std::int16_t v) {
    auto u = static_cast<std::uint16_t>(v);
    b[at] = static_cast<std::uint8_t>(u & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>(u >> 8);
}

// The eight flags of the state block, in stored order.
template <class T>
auto Flags(T& t) {
    // Pointers let one list serve both directions: PackState reads through a const tournament,
    // UnpackState assigns through a mutable one. The position in the list is the offset from byte
    // 480, so double_blitz is at 486 and team_pairing at 487.
    return std::array{&t.round_complete, &t.pairing_open,   &t.rating_order, &t.accelerated_pairing,
                      &t.board_numbers,  &t.team_tournament, &t.double_blitz, &t.team_pairing};
}

bool Flag(std::uint8_t v) { return v <= 1; }

// The differences between file versions that steer the decoder. LayoutOf picks one set and the
// rest of the read follows it.
struct Layout {
    std::size_t state_bytes;
    std::size_t boards;  // in the pairing block
    bool legacy_records;
    bool titles;
};

// Expects a version DecodeDataFile has already settled, so what reaches the last return is 8 or
// 100.
Layout LayoutOf(int version) {
    if (version <= 1) return {kShortStateBlockBytes, 100, true, false};
    if (version <= 6) return {kShortStateBlockBytes, 300, false, true};
    if (version == 7) return {kStateBlockBytes, 300, false, true};
    return {kStateBlockBytes, kStandardBoards, false, true};
}

// Reads a title block; false when its length byte is beyond the text.
bool ReadTitle(const std::uint8_t* block, FixedText<40>& text) {
    std::uint8_t length = block[0];
    // A length of 40 passes here and is cut to 39 by the min below, which keeps the view inside
    // the 40-byte block.
    if (length > 40) return false;
    text = std::string_view(reinterpret_cast<const char*>(block + 1),
                            std::min<std::size_t>(length, kTitleBlockBytes - 1));
    return true;
}

void WriteTitle(const FixedText<40>& text, std::uint8_t* block) {
    std::string_view v = text.View().substr(0, kTitleBlockBytes - 1);
    block[0] = static_cast<std::uint8_t>(v.size());
    // Clearing first leaves zeros behind a short text, so equal titles give equal blocks whatever
    // the buffer held before.
    std::memset(block + 1, 0, kTitleBlockBytes - 1);
    std::memcpy(block + 1, v.data(), v.size());
}

}  // namespace

// The counter list here and the one in UnpackState must name the same fields in the same order,
// since only the position ties a field to its bytes. The fourth, current_round, goes to offset 2 *
// 3 = 6.
StateBlock PackState(const Tournament& t) {
    StateBlock b{};
    const std::int16_t counters[] = {t.player_count,   t.board_count,    t.rounds_complete, t.current_round,
                                     t.withdraw_count, t.bye_count,      t.next_bye_slot,   t.results_entered,
                                     t.adjourned_count, t.late_entry_count, t.state_reserved};
    for (std::size_t i = 0; i < std::size(counters); ++i) Put16(b, 2 * i, counters[i]);
    // The list counts from 1 and the offsets from 0: entry 1 lands at 22, entry 2 at 24.
    for (int i = 1; i <= kByeListSize; ++i) Put16(b, kByeListAt + 2 * (i - 1), t.bye_list[i]);
    Put16(b, kReentryAt, t.reentry_count);
    Put16(b, kReentryAt + 2, t.prev_reentry_count);
    Put16(b, kReentryAt + 4, t.new_reentry_count);
    std::copy(t.state_unused_a.begin(), t.state_unused_a.end(), b.begin() + kUnusedAAt);
    auto flags = Flags(t);
    for (std::size_t i = 0; i < flags.size(); ++i) b[kFlagsAt + i] = *flags[i];
    std::copy(t.state_unused_b.begin(), t.state_unused_b.end(), b.begin() + kUnusedBAt);
    return b;
}

void UnpackState(const StateBlock& b, Tournament& t) {
    std::int16_t* counters[] = {&t.player_count,   &t.board_count,    &t.rounds_complete, &t.current_round,
                                &t.withdraw_count, &t.bye_count,      &t.next_bye_slot,   &t.results_entered,
                                &t.adjourned_count, &t.late_entry_count, &t.state_reserved};
    // Eleven counters of two bytes give 22. Adding or dropping one without moving the bye list
    // stops the build here.
    static_assert(std::size(counters) * 2 == kByeListAt);
    for (std::size_t i = 0; i < std::size(counters); ++i) *counters[i] = Get16(b, 2 * i);
    for (int i = 1; i <= kByeListSize; ++i) t.bye_list[i] = Get16(b, kByeListAt + 2 * (i - 1));
    t.reentry_count = Get16(b, kReentryAt);
    t.prev_reentry_count = Get16(b, kReentryAt + 2);
    t.new_reentry_count = Get16(b, kReentryAt + 4);
    std::copy_n(b.begin() + kUnusedAAt, t.state_unused_a.size(), t.state_unused_a.begin());
    auto flags = Flags(t);
    for (std::size_t i = 0; i < flags.size(); ++i) *flags[i] = b[kFlagsAt + i];
    std::copy_n(b.begin() + kUnusedBAt, t.state_unused_b.size(), t.state_unused_b.begin());
}

// The order of these calls is the record format, and UnpackRecord must follow any change to it.
// `out` needs room for kPlayerRecordBytes. Rounds are stored from 1; slot 0 of the two round
// arrays is not written.
void PackPlayerRecord(const PlayerRecord& p, std::uint8_t* out) {
    Out o(out);
    o.Text(p.name);
    o.I16(p.rating);
    o.U8(p.kind_code);
    o.U8(p.director_paired);
    o.Text(p.uscf_id);
    o.I16(p.score);
    o.I16(p.color_preference);
    o.I16(p.tentative_opponent_rating);
    for (int r = 1; r <= kMaxRounds; ++r) o.I16(p.score_after_round[r]);
    o.Text(p.club);
    o.Text(p.team_code);
    o.Text(p.fees_memo);
    o.Char(p.round_mark);
    o.U8(p.result_in);
    o.U8(p.withdrawn);
    o.U8(p.had_bye);
    o.U8(p.paired_this_round);
    for (int r = 1; r <= kMaxRounds; ++r) o.Round(p.rounds[r]);
}

namespace {

// A record of `rounds` rounds: the current layout, or the 191-byte record of
// versions 0 and 1 (8 rounds), whose colour preference, tentative opponent
// rating and fees memo are not taken: they stay as in the zero-filled record.
void UnpackRecord(const std::uint8_t* bytes, PlayerRecord& p, int rounds, bool legacy) {
    // Each round costs 2 bytes of score and 11 of round entry, so 8 rounds take 104 of the 191
    // legacy bytes. Round slots above `rounds` are not touched, which is why DecodeDataFile clears
    // the record before it calls this.
    In in(bytes);
    in.Text(p.name);
    p.rating = in.I16();
    p.kind_code = in.U8();
    p.director_paired = in.U8();
    in.Text(p.uscf_id);
    p.score = in.I16();
    // Fields that are not taken must still be stepped over, because each later field is found only
    // by where the cursor stands.
    if (legacy) {
        in.Skip(2 + 2);
    } else {
        p.color_preference = in.I16();
        p.tentative_opponent_rating = in.I16();
    }
    for (int r = 1; r <= rounds; ++r) p.score_after_round[r] = in.I16();
    in.Text(p.club);
    in.Text(p.team_code);
    if (legacy)
        in.Skip(17);
    else
        in.Text(p.fees_memo);
    p.round_mark = in.Char();
    p.result_in = in.U8();
    p.withdrawn = in.U8();
    p.had_bye = in.U8();
    p.paired_this_round = in.U8();
    for (int r = 1; r <= rounds; ++r) in.Round(p.rounds[r]);
}

}  // namespace

void UnpackPlayerRecord(const std::uint8_t* bytes, PlayerRecord& p) { UnpackRecord(bytes, p, kMaxRounds, false); }

std::string EncodeDataFile(const Tournament& t) {
    // The same bounded count sizes the string and drives the record loop below, so the loop cannot
    // write past the end.
    const int n = std::clamp<int>(t.player_count, 0, kMaxPlayers);
    const std::size_t boards = t.board_count > kMaxBoards ? kExtendedBoards : kStandardBoards;
    // The full size is worked out first and the string filled with zeros; everything after this
    // writes in place through raw pointers. A new block must therefore be added to this sum as
    // well as written.
    std::string file(kVersionBytes + kStateBlockBytes + kAdjournedBlockBytes + kBoardBytes * boards +
                         static_cast<std::size_t>(n) * kPlayerRecordBytes + 2 * kTitleBlockBytes,
                     '\0');
    auto* p = reinterpret_cast<std::uint8_t*>(file.data());
    std::memset(p, kDataFileVersion, kVersionBytes);
    p += kVersionBytes;
    StateBlock state = PackState(t);
    std::copy(state.begin(), state.end(), p);
    p += kStateBlockBytes;
    Out o(p);
    for (int i = 1; i <= kMaxAdjourned; ++i) {
        o.I16(t.adjourned[i].white);
        o.I16(t.adjourned[i].black);
        o.I16(t.adjourned[i].round);
    }
    for (std::size_t b = 1; b <= boards; ++b) {
        o.I16(t.pairing[b].white);
        o.I16(t.pairing[b].black);
        o.I16(t.pairing[b].board_number);
    }
    // `o` moves its own copy of the pointer, so `p` has to be advanced over both blocks by hand
    // before the player records.
    p += kAdjournedBlockBytes + kBoardBytes * boards;
    for (int r = 1; r <= n; ++r) {
        PackPlayerRecord(t.P(r), p);
        p += kPlayerRecordBytes;
    }
    WriteTitle(t.tournament_title, p);
    WriteTitle(t.time_controls, p + kTitleBlockBytes);
    return file;
}

ReadReport DecodeDataFile(std::string_view bytes, Tournament& t) {
    ReadReport report;
    // Sets the status and returns a copy of the report, which keeps the version found so far.
    auto fail = [&](ReadStatus s) {
        report.status = s;
        return report;
    };
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const std::size_t size = bytes.size();
    if (size < kVersionBytes) return fail(ReadStatus::kStateError);

    std::size_t pos = kVersionBytes;
    int version = data[0];
    // Without three equal bytes of a known version, the same bytes are read again as the start of
    // the state block. So 7, 7, 7 gives version 7 from byte 3, while 7, 7, 9 gives version 0 from
    // byte 0.
    if (data[0] != data[1] || data[1] != data[2] || !((version >= 1 && version <= 8) || version == 100)) {
        version = 0;
        pos = 0;
    }
    report.version = version;
    Layout layout = LayoutOf(version);
    // The subtraction is unsigned and would wrap if `pos` passed `size`. It cannot, because `pos`
    // moves over a block only after this test has passed for that block.
    auto available = [&](std::size_t n) { return size - pos >= n; };

    // The state block, a short one widened to the current 500 bytes.
    if (!available(layout.state_bytes)) return fail(ReadStatus::kStateError);
    StateBlock state{};
    if (layout.state_bytes == kShortStateBlockBytes) {
        std::copy_n(data + pos, kShortFlagsAt, state.begin());
        // The flags move from bytes 94 to 99 to bytes 480 to 485. The 94 bytes before them keep
        // their offsets and hold the counters and the first 36 bye entries; the later entries stay
        // zero.
        for (std::size_t i = 0; i < kShortFlagCount; ++i) state[kFlagsAt + i] = data[pos + kShortFlagsAt + i];
        if (version <= 1)
            for (std::size_t i = 0; i < 3; ++i)
                if (!Flag(data[pos + kShortFlagsAt + i])) return fail(ReadStatus::kStateError);
    } else {
        std::copy_n(data + pos, kStateBlockBytes, state.begin());
    }
    pos += layout.state_bytes;
    UnpackState(state, t);
    // Those files have no separate team_pairing flag that is used here, so whatever UnpackState
    // put there is replaced by team_tournament.
    if (version < 8) t.team_pairing = t.team_tournament;
    if (version < 7) {
        // Not in the older files: they keep their start values.
        t.reentry_count = t.prev_reentry_count = t.new_reentry_count = 0;
        t.double_blitz = 0;
    }

    if (!available(kAdjournedBlockBytes)) return fail(ReadStatus::kStateError);
    In in(data + pos);
    for (int i = 1; i <= kMaxAdjourned; ++i) {
        t.adjourned[i].white = in.I16();
        t.adjourned[i].black = in.I16();
        t.adjourned[i].round = in.I16();
    }
    pos += kAdjournedBlockBytes;

    // A current file holding more boards than the standard block is known by
    // its exact length.
    const std::size_t record_bytes = layout.legacy_records ? kLegacyRecordBytes : kPlayerRecordBytes;
    std::size_t boards = layout.boards;
    // The range test comes first because a negative count would turn into a huge unsigned size.
    // With 10 players the tail is 10 * 269 + 80 = 2770 bytes, and only a remainder of exactly
    // kExtendedBoards * 6 + 2770 selects the larger block.
    if (version >= 8 && t.player_count >= 0 && t.player_count <= kMaxPlayers) {
        std::size_t tail = static_cast<std::size_t>(t.player_count) * record_bytes + 2 * kTitleBlockBytes;
        if (size - pos == kBoardBytes * kExtendedBoards + tail) boards = kExtendedBoards;
    }
    if (!available(kBoardBytes * boards)) return fail(ReadStatus::kStateError);
    // Limits the copy to the table in memory, while `pos` below still steps over the whole block.
    // Table entries above `kept` retain their start values.
    const std::size_t kept = std::min<std::size_t>(boards, kPairingCapacity);
    In board_in(data + pos);
    for (std::size_t b = 1; b <= kept; ++b) {
        t.pairing[b].white = board_in.I16();
        t.pairing[b].black = board_in.I16();
        t.pairing[b].board_number = board_in.I16();
    }
    pos += kBoardBytes * boards;
    // What the layout itself limits; everything else is the tournament's
    // own validity, checked once the whole file is in.
    if (t.player_count < 0 || t.player_count > kMaxPlayers || t.board_count < 0 ||
        t.board_count > static_cast<int>(kept) || t.current_round < 0 ||
        t.current_round > (version <= 1 ? kLegacyRounds : kMaxRounds))
        return fail(ReadStatus::kStateError);

    for (int r = 1; r <= t.player_count; ++r) {
        // The nothrow form turns a failed allocation into a null pointer, so it can be reported as
        // a status instead of leaving as an exception.
        auto record = std::unique_ptr<PlayerRecord>(new (std::nothrow) PlayerRecord());
        if (!record) {
            t.out_of_memory = 1;
            return fail(ReadStatus::kOutOfMemory);
        }
        if (!available(record_bytes)) return fail(ReadStatus::kPlayerError);
        // A legacy record fills only 8 rounds and skips three fields; clearing first gives the
        // rest defined values.
        ZeroRecord(*record);
        if (layout.legacy_records)
            UnpackRecord(data + pos, *record, kLegacyRounds, true);
        else
            UnpackPlayerRecord(data + pos, *record);
        pos += record_bytes;
        t.players[r] = std::move(record);
    }

    if (layout.titles) {
        // One size test covers both blocks, and it must come before either length byte is looked
        // at. If one title is bad, both are emptied.
        bool read = available(2 * kTitleBlockBytes) && ReadTitle(data + pos, t.tournament_title) &&
                    ReadTitle(data + pos + kTitleBlockBytes, t.time_controls);
        if (!read) {
            t.tournament_title = "";
            t.time_controls = "";
            return fail(ReadStatus::kTitleError);
        }
    }

    // Before version 8 KindCode held only the estimated-rating mark, an odd
    // value; other values are taken as they are (and checked below).
    if (version < 8)
        for (int r = 1; r <= t.player_count; ++r)
            if (t.P(r).kind_code % 2) t.P(r).kind_code = kEstimatedRating;
    // Runs after the conversions for older versions, so it judges the values that will really be
    // kept. The part it names decides between a player error and a state error.
    const InvariantCheck check = CheckTournament(t);
    if (!check.ok())
        return fail(check.part == InvariantPart::kPlayer ? ReadStatus::kPlayerError : ReadStatus::kStateError);
    // Rebuilds the opponent ratings from the opponents' own records. This has to follow the check,
    // since each opponent number is used as a rank: if player 3 met player 7 in round 1, that
    // entry gets the rating of player 7. Entries with opponent 0 are left alone.
    if (version <= 1) {
        for (int r = 1; r <= t.player_count; ++r) {
            PlayerRecord& p = t.P(r);
            p.fees_memo = "";
            for (int k = 1; k <= t.rounds_complete; ++k)
                if (p.rounds[k].opponent != 0) p.rounds[k].opponent_rating = t.P(p.rounds[k].opponent).rating;
        }
    }
    RebuildAlphaOrder(t);
    report.status = ReadStatus::kOk;
    return report;
}

std::string ReadErrorMessage(ReadStatus status) {
    switch (status) {
        case ReadStatus::kOk: return "";
        case ReadStatus::kStateError: return "Error reading from file.  Data reset.";
        case ReadStatus::kPlayerError: return "Error reading player data.  Data reset.";
        case ReadStatus::kTitleError: return "Error reading tournament titles.  Data reset.";
        case ReadStatus::kOutOfMemory: return "Not enough memory.";
    }
    return "";
}

std::string SaveRefusal(const Tournament& t) {
    std::string why;
    if (CheckInvariants(t, &why)) return "";
    // The fixed words take 27 characters, so a reason of up to 53 survives whole; a longer one
    // loses its end and the closing bracket.
    return ("Not saved (damaged data: " + why + ").").substr(0, 80);
}

void TakeStoredState(Tournament& t, Tournament& from) {
    // Going through the state block copies just the fields a file stores, so the options and run
    // state of `t` stay as they are.
    UnpackState(PackState(from), t);
    t.adjourned = from.adjourned;
    t.pairing = from.pairing;
    // All slots are moved, including empty ones, so no earlier player remains in `t` above the new
    // count. `from` is left without players.
    for (int r = 1; r <= kMaxPlayers; ++r) t.players[r] = std::move(from.players[r]);
    t.tournament_title = from.tournament_title;
    t.time_controls = from.time_controls;
    // The decoder has just built it from these very players.
    t.alpha_order = from.alpha_order;
}

void SetFileNames(Tournament& t, std::string_view name) {
    std::size_t last_sep = name.find_last_of("\\/");
    std::size_t part = last_sep == std::string_view::npos ? 0 : last_sep + 1;
    // The search starts in the last part, so a dot in a directory name does not end the stem:
    // "a.b/open.3A" gives the stem "a.b/open" and the base name "open". Without a dot the whole
    // name is the stem.
    std::size_t dot = name.find('.', part);
    std::string_view stem = name.substr(0, dot);
    t.file_stem = stem;
    t.file_base_name = stem.substr(part);
}

void RememberFileName(Tournament& t, std::string_view name) {
    const int count = std::clamp<int>(t.recent_count, 0, 10);
    for (int i = 1; i <= count; ++i)
        if (t.recent_files[i].View() == name) return;
    // Shifts from the back so that no name is overwritten before it has been copied. With 10
    // names, the ninth replaces the tenth and the oldest drops out; with 3, slots 3, 2, 1 move to
    // 4, 3, 2.
    for (int i = std::min(count, 9); i >= 1; --i) t.recent_files[i + 1] = t.recent_files[i];
    t.recent_files[1] = name;
    t.recent_count = static_cast<std::int16_t>(std::min(count + 1, 10));
}

std::string DefaultSaveName(const Tournament& t) {
    if (t.file_base_name.Empty()) return "";
    std::string name = t.file_stem.Str();
    if (t.current_round == 0) return name + ".reg";
    // In round 3 a stem "open" gives "open.3C" once rounds_complete is 3 too, otherwise "open.3A".
    return name + "." + std::to_string(t.current_round) + (t.rounds_complete == t.current_round ? "C" : "A");
}

namespace {
constexpr std::string_view kEventNameMarker = "brevanto recovery file of the event\n";
}  // namespace

std::string EventNamePath(std::string_view data_path) { return std::string(data_path) + ".name"; }

std::string EncodeEventName(std::string_view file_stem) {
    return std::string(kEventNameMarker) + std::string(file_stem) + "\n";
}

bool ReadEventName(const std::string& data_path, std::string& file_stem) {
    std::string bytes;
    if (!ReadFileBytes(EventNamePath(data_path), 256, bytes)) return false;
    // A file shorter than the marker also compares unequal, so it is refused as well. `file_stem`
    // is changed only when the function returns true.
    if (bytes.compare(0, kEventNameMarker.size(), kEventNameMarker) != 0) return false;
    std::string_view rest = std::string_view(bytes).substr(kEventNameMarker.size());
    rest = rest.substr(0, rest.find('\n'));
    file_stem.assign(rest.substr(0, 63));  // FileStem's field
    return true;
}

bool IsResetKeyword(std::string_view text) { return text == "reset" || text == "Reset" || text == "RESET"; }

}  // namespace brevanto
