#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"

namespace brevanto {
namespace {

// Feeds the bytes one at a time, 1 ms apart, and lets the Escape timeout run
// out at the end; returns every key produced.
std::vector<int> Decode(KeyDecoder& d, std::string_view bytes, std::int64_t start = 1000) {
    std::vector<int> keys;
    std::int64_t t = start;
    for (char c : bytes) {
        d.Feed(static_cast<unsigned char>(c), t++);
        while (d.HasKey()) keys.push_back(d.TakeKey());
    }
    d.Expire(t + KeyDecoder::kEscapeTimeoutMs);
    while (d.HasKey()) keys.push_back(d.TakeKey());
    return keys;
}

std::vector<int> Decode(TerminalFamily family, std::string_view bytes, bool utf8 = true) {
    KeyDecoder d(family, utf8);
    return Decode(d, bytes);
}

struct Case {
    TerminalFamily family;
    std::string bytes;
    std::vector<int> keys;
};

TEST(KeyDecoder, SequencesOfEachTerminalGiveThePcKeys) {
    using namespace key;
    const int esc = kEscape;
    const Case cases[] = {
        // xterm and compatibles.
        {kXtermFamily, "\033OP", {Ext(kF1)}},
        {kXtermFamily, "\033[15~\033[21~", {Ext(kF1 + 4), Ext(kF10)}},
        {kXtermFamily, "\033[1;2P", {Ext(kShiftF1)}},
        {kXtermFamily, "\033O2P", {Ext(kShiftF1)}},
        {kXtermFamily, "\033[15;2~\033[17;2~\033[18;2~\033[19;2~\033[20;2~",
         {Ext(kShiftF5), Ext(kShiftF6), Ext(kShiftF7), Ext(kShiftF8), Ext(kShiftF9)}},
        {kXtermFamily, "\033[1;5P\033[1;5Q", {Ext(kCtrlF1), Ext(kCtrlF2)}},
        {kXtermFamily, "\033[1;5F", {Ext(kCtrlEnd)}},
        {kXtermFamily, "\033[A\033[B\033OC\033OD", {Ext(kUp), Ext(kDown), Ext(kRight), Ext(kLeft)}},
        {kXtermFamily, "\033[H\033[F\033OH\033OF", {Ext(kHome), Ext(kEnd), Ext(kHome), Ext(kEnd)}},
        {kXtermFamily, "\033[5~\033[6~\033[2~\033[3~", {Ext(kPgUp), Ext(kPgDn), Ext(kIns), Ext(kDel)}},
        {kXtermFamily, "\033[Z", {Ext(kShiftTab)}},
        {kXtermFamily, "\t\x7f\b\r\n\x04\x17", {kTab, kBackspace, kBackspace, kEnter, kEnter, kCtrlD, kCtrlW}},
        {kXtermFamily, "a;Z <", {'a', ';', 'Z', ' ', '<'}},
        // rxvt: its own Home/End, Shift-F keys numbered from F11, "^" for Ctrl.
        {kRxvtFamily, "\033[11~\033[7~\033[8~", {Ext(kF1), Ext(kHome), Ext(kEnd)}},
        {kRxvtFamily, "\033[23~\033[28~\033[33~", {Ext(kShiftF1), Ext(kShiftF5), Ext(kShiftF9)}},
        {kRxvtFamily, "\033[11^\033[12^\033[8^", {Ext(kCtrlF1), Ext(kCtrlF2), Ext(kCtrlEnd)}},
        // The Linux console.
        {kLinuxFamily, "\033[[A\033[[E\033[17~", {Ext(kF1), Ext(kF1 + 4), Ext(kF1 + 5)}},
        {kLinuxFamily, "\033[25~\033[31~\033[34~", {Ext(kShiftF1), Ext(kShiftF5), Ext(kShiftF8)}},
        {kLinuxFamily, "\033[1~\033[4~", {Ext(kHome), Ext(kEnd)}},
        // screen and tmux.
        {kScreenFamily, "\033[1~\033[4~\033OP", {Ext(kHome), Ext(kEnd), Ext(kF1)}},
        {kScreenFamily, "\033[1;2P\033[20;2~\033[1;5F", {Ext(kShiftF1), Ext(kShiftF9), Ext(kCtrlEnd)}},
        // A sequence the terminal in use does not send takes another family's meaning.
        {kXtermFamily, "\033[25~", {Ext(kShiftF1)}},
        {kXtermFamily, "\033[23~", {Ext(133)}},  // F11 (rxvt's Shift-F1)
        // The alternative keys, the same everywhere.
        {kLinuxFamily, "\033c\033C\033i\033e\033E", {Ext(kCtrlF1), Ext(kCtrlF1), Ext(kCtrlF2), Ext(kCtrlEnd), Ext(kCtrlEnd)}},
        {kLinuxFamily, "\0339\0335\0331\033\t", {Ext(kShiftF9), Ext(kShiftF5), Ext(kShiftF1), Ext(kShiftTab)}},
        // Alt with any other key has no meaning of its own: it is Escape
        // typed quickly before that key (tmux sends them so), both kept.
        {kScreenFamily, "\033y\033N\033x", {esc, 'y', esc, 'N', esc, 'x'}},
        {kXtermFamily, "\033 \033/\033~", {esc, ' ', esc, '/', esc, '~'}},
        {kXtermFamily, "\033O", {esc, 'O'}},  // an SS3 start that never went on
        {kXtermFamily, "\033[", {esc, '['}},
        // Escape followed by what cannot continue a sequence.
        {kXtermFamily, "\033\033[A", {esc, Ext(kUp)}},
        {kXtermFamily, "\033\r", {esc, kEnter}},
        {kXtermFamily, "\033", {esc}},
        {kXtermFamily, "\033\033", {esc, esc}},
        // Nothing leaks from sequences that are not keys.
        {kXtermFamily, "\033[1;3Ax", {'x'}},      // Alt-Up
        {kXtermFamily, "\033[200~y", {'y'}},      // bracketed-paste mark
        {kXtermFamily, "\033[\001z", {1, 'z'}},   // broken: the control byte starts afresh
        {kXtermFamily, std::string("\0a", 2), {'a'}},  // NUL would read as an extended key
        {kXtermFamily, "\033[" + std::string(60, '1') + "Aq", {'q'}},  // overlong
        // UTF-8 letters become their code page 437 bytes where there is one.
        {kXtermFamily, "\xC3\xA9\xC3\x84\xC2\xBD", {0x82, 0x8E, 0xAB}},  // e-acute, A-umlaut, one half
        {kXtermFamily, "\xE2\x82\xAC" "a", {'a'}},  // the euro sign has no byte
        {kXtermFamily, "\xC3" "b", {'b'}},          // broken character
        {kXtermFamily, "\xC0\x80\xE0\x80\xAF" "c", {'c'}},  // overlong forms
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Decode(c.family, c.bytes), c.keys) << "family " << c.family << " bytes " << testing::PrintToString(c.bytes);
    }
    EXPECT_EQ(Decode(kXtermFamily, "\xE9\xC4", false), (std::vector<int>{0x82, 0x8E}));  // Latin-1 terminal

    // A terminal of another single-byte set: ISO-8859-15 has the euro sign
    // (no CP437 key) where Latin-1 has the currency sign, and e acute where
    // Latin-1 has it; a byte of no character is no key.
    std::array<char32_t, 128> latin9{};
    for (int b = 128; b < 256; ++b) latin9[static_cast<std::size_t>(b - 128)] = static_cast<char32_t>(b);
    latin9[0xA4 - 128] = 0x20AC;
    latin9[0xBD - 128] = 0x0153;
    latin9[0x81 - 128] = 0;
    KeyDecoder d(kXtermFamily, latin9);
    EXPECT_EQ(Decode(d, "\xA4\xE9\x81\xBDx\xF1"), (std::vector<int>{0x82, 'x', 0xA4}));
}

TEST(KeyDecoder, EveryTableEntryDecodesForItsTerminals) {
    for (const KeySequence& e : KeySequenceTable()) {
        for (unsigned f = 1; f < kAllFamilies; f <<= 1) {
            if (!(e.senders & f)) continue;
            EXPECT_EQ(Decode(static_cast<TerminalFamily>(f), e.bytes), std::vector<int>{e.key})
                << "family " << f << " bytes " << testing::PrintToString(std::string(e.bytes));
        }
    }
}

TEST(KeyDecoder, EveryKeyTheProgramUsesReachesEveryTerminal) {
    using namespace key;
    std::vector<int> used = {Ext(kShiftF1), Ext(kShiftF5), Ext(kShiftF6), Ext(kShiftF7), Ext(kShiftF8),
                             Ext(kShiftF9), Ext(kCtrlF1), Ext(kCtrlF2), Ext(kCtrlEnd), Ext(kHome), Ext(kUp),
                             Ext(kPgUp), Ext(kLeft), Ext(kRight), Ext(kEnd), Ext(kDown), Ext(kPgDn),
                             Ext(kIns), Ext(kDel), Ext(kShiftTab)};
    for (int n = 0; n < 10; ++n) used.push_back(Ext(kF1 + n));
    for (unsigned f = 1; f < kAllFamilies; f <<= 1) {
        for (int k : used) {
            bool found = false;
            for (const KeySequence& e : KeySequenceTable()) found = found || ((e.senders & f) && e.key == k);
            EXPECT_TRUE(found) << "family " << f << " has no sequence for key " << k;
        }
    }
}

TEST(KeyDecoder, SequenceSplitAcrossReadsWaitsForItsEnd) {
    KeyDecoder d(kXtermFamily);
    EXPECT_EQ(d.Feed('\033', 0), KeyDecoder::Status::kIncomplete);
    EXPECT_EQ(d.Feed('[', 10), KeyDecoder::Status::kIncomplete);
    EXPECT_EQ(d.Feed('1', 20), KeyDecoder::Status::kIncomplete);  // each gap under the timeout
    EXPECT_EQ(d.Expire(30), KeyDecoder::Status::kIncomplete);
    EXPECT_EQ(d.Feed(';', 40), KeyDecoder::Status::kIncomplete);
    EXPECT_EQ(d.Feed('2', 50), KeyDecoder::Status::kIncomplete);
    EXPECT_EQ(d.Feed('P', 60), KeyDecoder::Status::kKey);
    EXPECT_EQ(d.TakeKey(), Ext(key::kShiftF1));
    EXPECT_FALSE(d.HasKey());
    EXPECT_EQ(d.WaitMs(60), -1);
    // A complete sequence that is no key, and a plain character.
    EXPECT_EQ(d.Feed('\033', 100), KeyDecoder::Status::kIncomplete);
    EXPECT_EQ(d.Feed('[', 100), KeyDecoder::Status::kIncomplete);
    EXPECT_EQ(d.Feed('I', 100), KeyDecoder::Status::kNotKey);  // focus report
    EXPECT_EQ(d.Feed('k', 100), KeyDecoder::Status::kKey);
    EXPECT_EQ(d.TakeKey(), 'k');
    // UTF-8 split the same way.
    EXPECT_EQ(d.Feed(0xC3, 200), KeyDecoder::Status::kIncomplete);
    EXPECT_EQ(d.Feed(0xA9, 210), KeyDecoder::Status::kKey);
    EXPECT_EQ(d.TakeKey(), 0x82);
}

TEST(KeyDecoder, LoneEscapeIsTheEscapeKeyAfterTheTimeout) {
    const std::int64_t T = KeyDecoder::kEscapeTimeoutMs;
    KeyDecoder d(kXtermFamily);
    EXPECT_EQ(d.Feed('\033', 1000), KeyDecoder::Status::kIncomplete);
    EXPECT_EQ(d.WaitMs(1000), T);
    EXPECT_EQ(d.WaitMs(1000 + T - 5), 5);
    EXPECT_EQ(d.Expire(1000 + T - 1), KeyDecoder::Status::kIncomplete);
    EXPECT_FALSE(d.HasKey());
    EXPECT_EQ(d.WaitMs(1000 + T + 50), 0);
    EXPECT_EQ(d.Expire(1000 + T), KeyDecoder::Status::kKey);
    EXPECT_EQ(d.TakeKey(), key::kEscape);
    EXPECT_EQ(d.WaitMs(2000), -1);

    // A byte arriving after the timeout (nobody called Expire): Escape, then the byte.
    d.Feed('\033', 3000);
    EXPECT_EQ(d.Feed('y', 3000 + T), KeyDecoder::Status::kKey);
    EXPECT_EQ(d.TakeKey(), key::kEscape);
    EXPECT_EQ(d.TakeKey(), 'y');
    // Within the timeout the same bytes (Alt-Y) give the same keys.
    d.Feed('\033', 4000);
    EXPECT_EQ(d.Feed('y', 4000 + T - 1), KeyDecoder::Status::kKey);
    EXPECT_EQ(d.TakeKey(), key::kEscape);
    EXPECT_EQ(d.TakeKey(), 'y');
    // A sequence cut short by the timeout is dropped, and the next key is clean.
    d.Feed('\033', 5000);
    d.Feed('[', 5001);
    d.Feed('1', 5002);
    EXPECT_EQ(d.Expire(5002 + T), KeyDecoder::Status::kNotKey);
    EXPECT_EQ(Decode(d, "A", 6000), std::vector<int>{'A'});
    // So is the rest of an overlong one: digits typed later are keys again.
    Decode(d, "\033[" + std::string(40, '1'), 7000);
    EXPECT_EQ(Decode(d, "12", 8000), (std::vector<int>{'1', '2'}));
}

TEST(KeyDecoder, FamilyFromTerm) {
    EXPECT_EQ(FamilyFromTerm("xterm-256color"), kXtermFamily);
    EXPECT_EQ(FamilyFromTerm("rxvt-unicode-256color"), kRxvtFamily);
    EXPECT_EQ(FamilyFromTerm("linux"), kLinuxFamily);
    EXPECT_EQ(FamilyFromTerm("screen.xterm-256color"), kScreenFamily);
    EXPECT_EQ(FamilyFromTerm("tmux-256color"), kScreenFamily);
    EXPECT_EQ(FamilyFromTerm(""), kXtermFamily);
}

}  // namespace
}  // namespace brevanto
