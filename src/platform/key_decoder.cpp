#include "platform/key_decoder.h"

#include <array>

#include "platform/cp437.h"
#include "platform/keys.h"

namespace brevanto {
namespace {

constexpr unsigned X = kXtermFamily;
constexpr unsigned R = kRxvtFamily;
constexpr unsigned L = kLinuxFamily;
constexpr unsigned S = kScreenFamily;
constexpr unsigned All = kAllFamilies;

// PC second codes beyond keys.h that the table produces (the program
// ignores them, but they are the PC's own codes for these keys).
constexpr int kF11 = 133, kF12 = 134;
constexpr int kCtrlLeft = 115, kCtrlRight = 116, kCtrlPgDn = 118, kCtrlHome = 119, kCtrlPgUp = 132;

constexpr int F(int n) { return Ext(key::kF1 + n - 1); }         // F1..F10
constexpr int SF(int n) { return Ext(key::kShiftF1 + n - 1); }   // Shift-F1..F10
constexpr int CF(int n) { return Ext(key::kCtrlF1 + n - 1); }    // Ctrl-F1..F10

// What each terminal sends. Where two families send the same bytes for
// different keys (rxvt and the Linux console number their shifted function
// keys differently), the entry of the terminal in use wins; otherwise the
// first family in the order xterm, screen/tmux, Linux, rxvt.
constexpr KeySequence kTable[] = {
    // F1..F4: SS3 form (xterm, tmux, screen), vt220 form (rxvt, PuTTY), Linux console.
    {"\033OP", F(1), X | S}, {"\033OQ", F(2), X | S}, {"\033OR", F(3), X | S}, {"\033OS", F(4), X | S},
    {"\033[11~", F(1), R | X}, {"\033[12~", F(2), R | X}, {"\033[13~", F(3), R | X}, {"\033[14~", F(4), R | X},
    {"\033[[A", F(1), L}, {"\033[[B", F(2), L}, {"\033[[C", F(3), L}, {"\033[[D", F(4), L}, {"\033[[E", F(5), L},
    // F5..F12.
    {"\033[15~", F(5), X | R | S}, {"\033[17~", F(6), All}, {"\033[18~", F(7), All},
    {"\033[19~", F(8), All}, {"\033[20~", F(9), All}, {"\033[21~", F(10), All},
    {"\033[23~", Ext(kF11), X | L | S}, {"\033[24~", Ext(kF12), X | L | S},

    // Shift-F1..F10, xterm modifier parameter 2 (also what tmux sends inside).
    {"\033[1;2P", SF(1), X | S}, {"\033[1;2Q", SF(2), X | S}, {"\033[1;2R", SF(3), X | S}, {"\033[1;2S", SF(4), X | S},
    {"\033O2P", SF(1), X}, {"\033O2Q", SF(2), X}, {"\033O2R", SF(3), X}, {"\033O2S", SF(4), X},
    {"\033[11;2~", SF(1), X}, {"\033[12;2~", SF(2), X}, {"\033[13;2~", SF(3), X}, {"\033[14;2~", SF(4), X},
    {"\033[15;2~", SF(5), X | S}, {"\033[17;2~", SF(6), X | S}, {"\033[18;2~", SF(7), X | S},
    {"\033[19;2~", SF(8), X | S}, {"\033[20;2~", SF(9), X | S}, {"\033[21;2~", SF(10), X | S},
    // Shift-F1..F8 on the Linux console (its F13..F20; Shift-F9 and F10 send nothing there).
    {"\033[25~", SF(1), L}, {"\033[26~", SF(2), L}, {"\033[28~", SF(3), L}, {"\033[29~", SF(4), L},
    {"\033[31~", SF(5), L}, {"\033[32~", SF(6), L}, {"\033[33~", SF(7), L}, {"\033[34~", SF(8), L},
    // Shift-F1..F10 on rxvt (F1 + 10 onwards).
    {"\033[23~", SF(1), R}, {"\033[24~", SF(2), R}, {"\033[25~", SF(3), R}, {"\033[26~", SF(4), R},
    {"\033[28~", SF(5), R}, {"\033[29~", SF(6), R}, {"\033[31~", SF(7), R}, {"\033[32~", SF(8), R},
    {"\033[33~", SF(9), R}, {"\033[34~", SF(10), R},

    // Ctrl-F1..F10: xterm modifier parameter 5, rxvt's "^" ending.
    {"\033[1;5P", CF(1), X | S}, {"\033[1;5Q", CF(2), X | S}, {"\033[1;5R", CF(3), X | S}, {"\033[1;5S", CF(4), X | S},
    {"\033O5P", CF(1), X}, {"\033O5Q", CF(2), X}, {"\033O5R", CF(3), X}, {"\033O5S", CF(4), X},
    {"\033[11;5~", CF(1), X}, {"\033[12;5~", CF(2), X}, {"\033[13;5~", CF(3), X}, {"\033[14;5~", CF(4), X},
    {"\033[15;5~", CF(5), X | S}, {"\033[17;5~", CF(6), X | S}, {"\033[18;5~", CF(7), X | S},
    {"\033[19;5~", CF(8), X | S}, {"\033[20;5~", CF(9), X | S}, {"\033[21;5~", CF(10), X | S},
    {"\033[11^", CF(1), R}, {"\033[12^", CF(2), R}, {"\033[13^", CF(3), R}, {"\033[14^", CF(4), R},
    {"\033[15^", CF(5), R}, {"\033[17^", CF(6), R}, {"\033[18^", CF(7), R}, {"\033[19^", CF(8), R},
    {"\033[20^", CF(9), R}, {"\033[21^", CF(10), R},

    // Cursor keys, normal and application mode.
    {"\033[A", Ext(key::kUp), All}, {"\033[B", Ext(key::kDown), All},
    {"\033[C", Ext(key::kRight), All}, {"\033[D", Ext(key::kLeft), All},
    {"\033OA", Ext(key::kUp), X | R | S}, {"\033OB", Ext(key::kDown), X | R | S},
    {"\033OC", Ext(key::kRight), X | R | S}, {"\033OD", Ext(key::kLeft), X | R | S},
    // Home and End: xterm, vt220 style (Linux, screen, tmux), rxvt.
    {"\033[H", Ext(key::kHome), X}, {"\033OH", Ext(key::kHome), X}, {"\033[1~", Ext(key::kHome), L | S | X},
    {"\033[7~", Ext(key::kHome), R},
    {"\033[F", Ext(key::kEnd), X}, {"\033OF", Ext(key::kEnd), X}, {"\033[4~", Ext(key::kEnd), L | S | X},
    {"\033[8~", Ext(key::kEnd), R},
    {"\033[2~", Ext(key::kIns), All}, {"\033[3~", Ext(key::kDel), All},
    {"\033[5~", Ext(key::kPgUp), All}, {"\033[6~", Ext(key::kPgDn), All},
    {"\033[Z", Ext(key::kShiftTab), X | R | S},
    {"\033OM", key::kEnter, X | R | S},  // keypad Enter in application mode

    // Ctrl with the cursor block.
    {"\033[1;5F", Ext(key::kCtrlEnd), X | S}, {"\033[4;5~", Ext(key::kCtrlEnd), X | S},
    {"\033[8;5~", Ext(key::kCtrlEnd), X}, {"\033[8^", Ext(key::kCtrlEnd), R},
    {"\033[1;5H", Ext(kCtrlHome), X | S}, {"\033[1;5~", Ext(kCtrlHome), X | S}, {"\033[7^", Ext(kCtrlHome), R},
    {"\033[5;5~", Ext(kCtrlPgUp), X | S}, {"\033[5^", Ext(kCtrlPgUp), R},
    {"\033[6;5~", Ext(kCtrlPgDn), X | S}, {"\033[6^", Ext(kCtrlPgDn), R},
    {"\033[1;5D", Ext(kCtrlLeft), X | S}, {"\033Od", Ext(kCtrlLeft), R},
    {"\033[1;5C", Ext(kCtrlRight), X | S}, {"\033Oc", Ext(kCtrlRight), R},

    // Alternative keys, for terminals that cannot send a key (or that keep it
    // for themselves): Alt (sent as Escape + key by every family) with
    //   C = Ctrl-F1 (club list), I = Ctrl-F2 (import), E = Ctrl-End,
    //   1..9, 0 = Shift-F1..Shift-F10, Tab = Shift-Tab.
    {"\033c", CF(1), All}, {"\033C", CF(1), All},
    {"\033i", CF(2), All}, {"\033I", CF(2), All},
    {"\033e", Ext(key::kCtrlEnd), All}, {"\033E", Ext(key::kCtrlEnd), All},
    {"\0331", SF(1), All}, {"\0332", SF(2), All}, {"\0333", SF(3), All}, {"\0334", SF(4), All},
    {"\0335", SF(5), All}, {"\0336", SF(6), All}, {"\0337", SF(7), All}, {"\0338", SF(8), All},
    {"\0339", SF(9), All}, {"\0330", SF(10), All},
    {"\033\t", Ext(key::kShiftTab), All},
    // Alt with any other key is not in this table: it has no meaning of its
    // own and gives Escape, then that key (EscapeThenKey). tmux, with its
    // default escape-time, sends Escape and a key typed quickly after it as
    // Alt with the key.
};

// Families in the order that settles a sequence the terminal in use does not send.
constexpr std::array<unsigned, 4> kFallbackOrder = {X, S, L, R};

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

std::span<const KeySequence> KeySequenceTable() { return kTable; }

TerminalFamily FamilyFromTerm(std::string_view term) {
    if (term == "linux" || StartsWith(term, "linux-") || term == "con80x25") return kLinuxFamily;
    if (StartsWith(term, "rxvt")) return kRxvtFamily;
    if (StartsWith(term, "screen") || StartsWith(term, "tmux")) return kScreenFamily;
    return kXtermFamily;
}

KeyDecoder::KeyDecoder(TerminalFamily family, bool utf8) : family_(family), utf8_(utf8) {
    // Latin-1: each byte is its own code point.
    for (int b = 128; b < 256; ++b) {
        const int key = Cp437FromUnicode(static_cast<char32_t>(b));
        high_keys_[static_cast<std::size_t>(b - 128)] = static_cast<std::uint8_t>(key > 0 ? key : 0);
    }
}

KeyDecoder::KeyDecoder(TerminalFamily family, const std::array<char32_t, 128>& high) : family_(family), utf8_(false) {
    for (std::size_t i = 0; i < high.size(); ++i) {
        const int key = high[i] == 0 ? -1 : Cp437FromUnicode(high[i]);
        high_keys_[i] = static_cast<std::uint8_t>(key > 0 ? key : 0);
    }
}

int KeyDecoder::Lookup(std::string_view seq) const {
    int best = 0;
    int best_rank = 99;
    for (const KeySequence& e : kTable) {
        if (e.bytes != seq) continue;
        int rank = 99;
        if (e.senders & family_) {
            rank = 0;
        } else {
            for (std::size_t i = 0; i < kFallbackOrder.size(); ++i) {
                if (e.senders & kFallbackOrder[i]) {
                    rank = static_cast<int>(i) + 1;
                    break;
                }
            }
        }
        if (rank < best_rank) {
            best_rank = rank;
            best = e.key;
        }
    }
    return best;
}

void KeyDecoder::EscapeThenKey(unsigned char byte) {
    keys_.push_back(key::kEscape);
    EmitChar(byte);
}

KeyDecoder::Shape KeyDecoder::SequenceShape() const {
    const std::size_t n = buf_.size();
    if (n == 1) return Shape::kIncomplete;
    const auto c1 = static_cast<unsigned char>(buf_[1]);
    const auto last = static_cast<unsigned char>(buf_[n - 1]);
    if (c1 == '[') {
        if (n == 2) return Shape::kIncomplete;
        if (buf_[2] == '[') {  // the Linux console's F1..F5: ESC [ [ letter
            if (n == 3) return Shape::kIncomplete;
            return last >= 0x40 && last <= 0x7E ? Shape::kComplete : Shape::kBroken;
        }
        // Control sequence: parameter and intermediate bytes, then a final
        // byte. rxvt ends its shifted keys with "$", taken as final here.
        if ((last >= 0x40 && last <= 0x7E) || last == '$') return Shape::kComplete;
        if (last >= 0x20 && last <= 0x3F) return Shape::kIncomplete;
        return Shape::kBroken;
    }
    if (c1 == 'O') {
        if (n == 2) return Shape::kIncomplete;
        if (last >= 0x40 && last <= 0x7E) return Shape::kComplete;
        if ((last >= '0' && last <= '9') || last == ';') return Shape::kIncomplete;
        return Shape::kBroken;
    }
    // Escape and one byte: Alt with that key.
    if (Lookup(buf_) != 0 || (c1 >= 0x20 && c1 <= 0x7E)) return Shape::kComplete;
    return Shape::kBroken;
}

void KeyDecoder::EmitChar(unsigned char byte) {
    switch (byte) {
        case 0: return;  // would read as the start of an extended key
        case 127: keys_.push_back(key::kBackspace); return;
        case key::kLineFeed: keys_.push_back(key::kEnter); return;
        default: keys_.push_back(byte); return;
    }
}

void KeyDecoder::Process(unsigned char byte) {
    if (utf8_left_ > 0) {
        if ((byte & 0xC0) == 0x80) {
            utf8_cp_ = (utf8_cp_ << 6) | (byte & 0x3F);
            if (--utf8_left_ == 0) {
                // Overlong forms and surrogates are no characters.
                bool valid = utf8_cp_ >= utf8_min_ && (utf8_cp_ < 0xD800 || utf8_cp_ > 0xDFFF);
                int b = valid ? Cp437FromUnicode(utf8_cp_) : -1;
                if (b > 0) keys_.push_back(b);
            }
            return;
        }
        utf8_left_ = 0;  // a broken character: dropped, the byte starts afresh
    }
    if (discarding_) {
        if (byte >= 0x20 && byte <= 0x3F) return;
        discarding_ = false;
        if (byte >= 0x40 && byte <= 0x7E) return;  // its final byte
    }
    if (!buf_.empty()) {
        buf_ += static_cast<char>(byte);
        switch (SequenceShape()) {
            case Shape::kIncomplete:
                if (buf_.size() > kMaxSequence) {
                    buf_.clear();
                    discarding_ = true;  // the rest of an overlong sequence
                }
                return;
            case Shape::kComplete: {
                int k = Lookup(buf_);
                const bool alt = buf_.size() == 2;
                buf_.clear();
                if (k != 0)
                    keys_.push_back(k);
                else if (alt)
                    EscapeThenKey(byte);
                return;
            }
            case Shape::kBroken: {
                // The byte cannot continue the sequence. A lone Escape before
                // it was the Escape key; a longer start is dropped.
                bool lone_escape = buf_.size() == 2;
                buf_.clear();
                if (lone_escape) keys_.push_back(key::kEscape);
                Process(byte);
                return;
            }
        }
    }
    if (byte == key::kEscape) {
        buf_.assign(1, '\033');
        return;
    }
    if (byte >= 0x80) {
        if (!utf8_) {
            if (const int key = high_keys_[byte - 128]; key > 0) keys_.push_back(key);
            return;
        }
        // Lead bytes; C0, C1 (overlong) and F5..FF are never valid.
        if (byte >= 0xC2 && byte <= 0xDF) {
            utf8_cp_ = byte & 0x1F;
            utf8_left_ = 1;
            utf8_min_ = 0x80;
        } else if (byte >= 0xE0 && byte <= 0xEF) {
            utf8_cp_ = byte & 0x0F;
            utf8_left_ = 2;
            utf8_min_ = 0x800;
        } else if (byte >= 0xF0 && byte <= 0xF4) {
            utf8_cp_ = byte & 0x07;
            utf8_left_ = 3;
            utf8_min_ = 0x10000;
        }
        return;
    }
    EmitChar(byte);
}

KeyDecoder::Status KeyDecoder::Feed(unsigned char byte, std::int64_t now_ms) {
    const std::size_t before = keys_.size();
    // A sequence left waiting too long ends before this byte counts.
    if (now_ms - last_ms_ >= kEscapeTimeoutMs) Expire(now_ms);
    last_ms_ = now_ms;
    Process(byte);
    if (keys_.size() > before) return Status::kKey;
    return Pending() ? Status::kIncomplete : Status::kNotKey;
}

KeyDecoder::Status KeyDecoder::Expire(std::int64_t now_ms) {
    if (!Pending()) return HasKey() ? Status::kKey : Status::kNotKey;
    if (now_ms - last_ms_ < kEscapeTimeoutMs) return Status::kIncomplete;
    const std::size_t before = keys_.size();
    if (buf_ == "\033") {
        keys_.push_back(key::kEscape);
    } else if (buf_.size() == 2) {
        // "ESC O" or "ESC [" that went no further: Alt with the key.
        EscapeThenKey(static_cast<unsigned char>(buf_[1]));
    }
    buf_.clear();
    utf8_left_ = 0;
    discarding_ = false;
    return keys_.size() > before ? Status::kKey : Status::kNotKey;
}

std::int64_t KeyDecoder::WaitMs(std::int64_t now_ms) const {
    if (!Pending()) return -1;
    std::int64_t left = last_ms_ + kEscapeTimeoutMs - now_ms;
    return left < 0 ? 0 : left;
}

int KeyDecoder::TakeKey() {
    int k = keys_.front();
    keys_.pop_front();
    return k;
}

void KeyDecoder::Clear() {
    keys_.clear();
    discarding_ = false;
    buf_.clear();
    utf8_left_ = 0;
}

}  // namespace brevanto
