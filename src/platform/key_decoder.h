// Turns the bytes a terminal sends for its keys into PC keys (keys.h): a
// character, or Ext(second code). The decoder is a pure state machine: it is
// fed one byte at a time together with the time the byte arrived, and it
// never reads a clock or a file itself, so it can be tested byte by byte.
//
// A lone Escape byte is ambiguous: it is the Escape key, or the start of a
// sequence (a function key, a cursor key, Alt with a key). It counts as the
// Escape key once kEscapeTimeoutMs pass without a further byte; terminals
// send the bytes of one sequence together, so that short wait tells them
// apart without a delay anyone notices.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>

namespace brevanto {

// Terminal families whose key sequences differ. A sequence table entry names
// the families that send it (a bit set).
enum TerminalFamily : unsigned {
    kXtermFamily = 1,   // xterm and compatibles: VTE, konsole, kitty, alacritty, PuTTY in xterm mode
    kRxvtFamily = 2,    // rxvt, urxvt
    kLinuxFamily = 4,   // the Linux console
    kScreenFamily = 8,  // GNU screen and tmux (what they send to the program inside)
    kAllFamilies = 15,
};

struct KeySequence {
    std::string_view bytes;  // what the terminal sends
    int key;                 // the PC key (keys.h)
    unsigned senders;        // TerminalFamily bits
};

// The sequence table (every entry, in table order).
std::span<const KeySequence> KeySequenceTable();

// The family the terminal named by TERM belongs to; xterm when unknown.
TerminalFamily FamilyFromTerm(std::string_view term);

class KeyDecoder {
public:
    static constexpr std::int64_t kEscapeTimeoutMs = 25;
    static constexpr std::size_t kMaxSequence = 32;

    enum class Status {
        kKey,         // one or more keys are ready (TakeKey)
        kNotKey,      // the bytes so far were dropped: no key
        kIncomplete,  // more bytes are needed (or the timeout)
    };

    // `family` decides what a sequence means where the families disagree;
    // `utf8` says whether bytes above 127 are UTF-8 (else Latin-1).
    explicit KeyDecoder(TerminalFamily family = kXtermFamily, bool utf8 = true);
    // A terminal whose character set has one byte per character:
    // `high[b - 128]` is the code point byte b (128..255) stands for, 0 for
    // none; it is the CP437 key of that character, or no key.
    KeyDecoder(TerminalFamily family, const std::array<char32_t, 128>& high);

    // One byte received at `now_ms` (any monotonic milliseconds).
    Status Feed(unsigned char byte, std::int64_t now_ms);
    // No byte came: ends an incomplete sequence once the timeout has passed
    // since its last byte (a lone Escape becomes the Escape key).
    Status Expire(std::int64_t now_ms);
    // How long to wait for the next byte before calling Expire: -1 when
    // nothing is pending, else the milliseconds left (0 when due).
    std::int64_t WaitMs(std::int64_t now_ms) const;

    bool HasKey() const { return !keys_.empty(); }
    // The oldest ready key (HasKey must be true).
    int TakeKey();
    // Drops every ready key and any partial sequence.
    void Clear();

private:
    enum class Shape { kIncomplete, kComplete, kBroken };
    bool Pending() const { return !buf_.empty() || utf8_left_ > 0 || discarding_; }
    Shape SequenceShape() const;
    void Process(unsigned char byte);
    void EmitChar(unsigned char byte);
    int Lookup(std::string_view seq) const;
    // Alt with a key that is no alternative key: Escape, then the key.
    void EscapeThenKey(unsigned char byte);

    TerminalFamily family_;
    bool utf8_;
    std::array<std::uint8_t, 128> high_keys_{};  // single-byte set: CP437 key of bytes 128..255, 0 = none
    std::string buf_;         // an escape sequence under way
    bool discarding_ = false; // skipping the rest of an overlong sequence
    char32_t utf8_cp_ = 0;    // a UTF-8 character under way
    int utf8_left_ = 0;       // continuation bytes still expected
    char32_t utf8_min_ = 0;   // the smallest code point of that length
    std::int64_t last_ms_ = 0;
    std::deque<int> keys_;
};

}  // namespace brevanto
