#include "reports/pairing_cards.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <limits>
#include <string_view>

#include "model/text.h"
#include "ui/toolkit.h"
#include "reports/format.h"

namespace brevanto {

namespace {

// Code page 437 single-line box characters.
constexpr char kVertical = '\xB3';
constexpr char kHorizontal = '\xC4';

// An ASCII drawing with '|' for the vertical line, in CP437 (worked out by
// the compiler for the head lines and the fixed cells of a round row).
template <std::size_t N>
constexpr std::array<char, N - 1> Bars(const char (&text)[N]) {
    std::array<char, N - 1> bytes{};
    for (std::size_t i = 0; i + 1 < N; ++i) bytes[i] = text[i] == '|' ? kVertical : text[i];
    return bytes;
}

// A rule across the card and its line end: `left`, runs of horizontal lines
// of the given widths joined by `joint`, `right` (a width of 0 gives two
// joints together).
template <int... Widths>
constexpr auto Rule(char left, char joint, char right) {
    constexpr std::size_t kLength = (0 + ... + static_cast<std::size_t>(Widths)) + sizeof...(Widths) + 3;
    std::array<char, kLength> bytes{};
    std::size_t at = 0;
    bytes[at++] = left;
    bool first = true;
    for (int w : {Widths...}) {
        if (!first) bytes[at++] = joint;
        first = false;
        for (int k = 0; k < w; ++k) bytes[at++] = kHorizontal;
    }
    bytes[at++] = right;
    bytes[at++] = '\r';
    bytes[at] = '\n';
    return bytes;
}

// The fixed lines of every card with their line ends.
constexpr auto kTopRule = Rule<3, 7, 3, 10, 0, 7>('\xDA', '\xC2', '\xBF');
constexpr auto kTitles = Bars("|Rnd| Color |Opp|  Score   ||Tie Brk|\r\n");
constexpr auto kSubtitles = Bars("|No.| W | B |No.|Game|Total|| A | B |\r\n");
constexpr auto kSeparator = Rule<3, 3, 3, 3, 4, 5, 0, 3, 3>('\xC3', '\xC5', '\xB4');  // above each round row
constexpr auto kClosingRule = Rule<3, 3, 3, 3, 4, 5, 0, 3, 3>('\xC0', '\xC1', '\xD9');
constexpr std::string_view kLineEnd = "\r\n";

// The footer after the player's name, each line with its end, as far as
// the USCF id, and what follows the id.
constexpr std::string_view kAddressLines = "\r\nAddress:\r\n\r\n\r\n\r\nUSCF ID: ";
constexpr std::string_view kFooterEnd =
    "           Expires:\r\n"
    "Other:\r\n"
    "Entry Fee $        Other Fee $\r\n"
    "USCF Dues $       Other Dues $\r\n"
    "Misc                   Total $\r\n"
    "Prize: Place          Amount $\r\n";
constexpr int kFooterLines = 11;

char* Put(char* at, std::string_view bytes) { return std::copy(bytes.begin(), bytes.end(), at); }
template <std::size_t N>
char* Put(char* at, const std::array<char, N>& bytes) {
    return std::copy(bytes.begin(), bytes.end(), at);
}

// Unplayed results whose letter stands before the game score.
bool LetterBeforeScore(char code) { return code == 'F' || code == 'U' || code == 'X' || code == 'Z'; }

// The longest heading and round row (numbers and scores as wide as they go).
constexpr std::size_t kLongestHeading = 27 + 2 * kLongestNumber;
constexpr std::size_t kLongestRoundRow = 32 + 2 * kLongestNumber + 2 * kLongestHalves;

char* PutCardHeading(char* at, const Tournament& t, int rank) {
    const PlayerRecord& pr = t.P(rank);
    at = Put(at, "Pairing No. ");
    at = PutRightAligned(at, rank, 3);
    at = Put(at, "        Rating ");
    return pr.rating < 1 || pr.EstimatedRating() ? Put(at, "unr.") : PutRightAligned(at, pr.rating, 4);
}

char* PutCardRoundRow(char* at, const Tournament& t, int rank, int r) {
    static constexpr auto kWhite = Bars(" X |   |");
    static constexpr auto kBlack = Bars("   | X |");
    static constexpr auto kNoColor = Bars("   |   |");
    static constexpr auto kNoScores = Bars("    |     ||");
    static constexpr auto kTieBreakCells = Bars("   |   |");
    const PlayerRecord& pr = t.P(rank);
    const bool stored = r <= kMaxRounds;
    const RoundEntry none{};
    const RoundEntry& e = stored ? pr.rounds[r] : none;
    *at++ = kVertical;
    at = PutRightAligned(at, r, 2);
    *at++ = ' ';
    *at++ = kVertical;
    at = Put(at, e.color > 0 ? kWhite : e.color < 0 ? kBlack : kNoColor);
    if (!stored || r > t.current_round)
        at = Put(at, "   ");
    else if (e.opponent > 0)
        at = PutRightAligned(at, e.opponent, 3);
    else
        at = Put(at, e.result_code == 'B' || e.result_code == 'H' || e.result_code == 'Z' ? "bye" : "---");
    *at++ = kVertical;
    if (!stored || r > t.rounds_complete) {
        at = Put(at, kNoScores);
    } else {
        if (LetterBeforeScore(e.result_code)) {
            *at++ = e.result_code;
            at = PutHalves(at, e.points, 3, 1);
        } else {
            at = PutHalves(at, e.points, 4, 1);
        }
        *at++ = kVertical;
        at = PutHalves(at, pr.score_after_round[r], 5, 1);
        *at++ = kVertical;
        *at++ = kVertical;
    }
    return Put(at, kTieBreakCells);
}

// A card's bytes on their way to the listing, gathered in one character
// array and handed over in one write wherever the run may stop (before the
// Esc poll of each row, at a screen pause, at the card's end): the output
// then holds what it held when every line was written on its own.
class CardText {
public:
    explicit CardText(Listing& out) : out_(out) {}
    CardText(const CardText&) = delete;
    CardText& operator=(const CardText&) = delete;

    // Where the next bytes go, with room for `room` of them (at most
    // kRoom): what is gathered is handed over first when it would not fit.
    char* At(std::size_t room) {
        if (static_cast<std::size_t>(bytes_ + kRoom - end_) < room) Flush();
        return end_;
    }
    // The bytes up to `end` are written; `lines` of them are counted lines.
    void Wrote(char* end, int lines) {
        end_ = end;
        lines_ += lines;
    }
    // Hands what is gathered to the listing.
    void Flush() {
        out_.Write(std::string_view(bytes_, static_cast<std::size_t>(end_ - bytes_)));
        out_.CountLines(lines_);
        end_ = bytes_;
        lines_ = 0;
    }

    static constexpr std::size_t kRoom = 1024;

private:
    Listing& out_;
    char bytes_[kRoom];
    char* end_ = bytes_;
    int lines_ = 0;
};

// The card's pause on the screen; false (with "Cancelled.") on Esc.
bool CardPause(App& app) {
    SetWindow(app, kFullScreen);
    SetColorRole(app, kHeader);
    PromptLine(app, Centered("Press any key to continue."));
    HideCursor(app);
    if (app.con.ReadKey() == key::kEscape) {
        SetColorRole(app, kNormal);
        app.t.message_line = "Cancelled.";
        return false;
    }
    SetColorRole(app, kNormal);
    app.scr().ClearWindow();
    return true;
}

// About the bytes of one card of `rounds` rows and the blank lines after it
// (a round row is as wide as the rule above it): a run of cards to memory
// reserves its room at once.
std::size_t CardBytes(int rounds) {
    const std::size_t head = kLongestHeading / 2 + kTopRule.size() + kTitles.size() + kSubtitles.size();
    const std::size_t footer = kClosingRule.size() + 6 + 20 + kAddressLines.size() + 8 + kFooterEnd.size() + 18;
    return head + 2 * kSeparator.size() * static_cast<std::size_t>(rounds) + footer;
}

// Rows are polled for Esc between them; cards never break a page by count.
constexpr int kNoPageBreak = std::numeric_limits<int>::max();

// One card; false when the run must stop (Esc, or the output failed).
bool WriteCard(App& app, Listing& out, int rank, const CardRun& run) {
    const Tournament& t = app.t;
    const bool screen = out.Destination() == OutputDestination::kScreen;
    const int n = run.rounds;
    if (screen) {
        SetColorRole(app, kNormal);
        SetWindow(app, kFullScreen);
        app.scr().ClearWindow();
    }
    CardText text(out);
    char* at = text.At(kLongestHeading + kLineEnd.size() + kTopRule.size() + kTitles.size() + kSubtitles.size());
    at = Put(PutCardHeading(at, t, rank), kLineEnd);
    text.Wrote(Put(Put(Put(at, kTopRule), kTitles), kSubtitles), 4);
    for (int r = 1; r <= n; ++r) {
        text.Flush();
        if (!out.BeforeItem(kNoPageBreak)) return false;
        at = Put(text.At(kSeparator.size() + kLongestRoundRow + kLineEnd.size()), kSeparator);
        text.Wrote(Put(PutCardRoundRow(at, t, rank, r), kLineEnd), 2);
        if (screen && r % 8 == 0) {
            text.Flush();
            if (!CardPause(app)) return false;
        }
    }
    text.Wrote(Put(text.At(kClosingRule.size()), kClosingRule), 1);
    if (screen && n > 4 && n % 8 != 0) {
        text.Flush();
        if (!CardPause(app)) return false;
    }
    const PlayerRecord& pr = t.P(rank);
    at = text.At(6 + decltype(pr.name)::kCapacity + kAddressLines.size() + 8 + kFooterEnd.size());
    at = Put(at, "Name: ");
    at = Put(at, pr.name.View());
    at = Put(at, kAddressLines);
    at = PutRightAligned(at, pr.uscf_id.View(), 8);
    text.Wrote(Put(at, kFooterEnd), kFooterLines);
    if (run.all_players && !screen) {
        const bool two_to_a_sheet = TwoCardsToASheet(t, n);
        const bool pad = run.pad || two_to_a_sheet;
        if (pad && (!two_to_a_sheet || rank % 2 == 0)) {
            at = text.At(1);
            *at++ = '\f';
            text.Wrote(at, 0);
        } else {
            for (int blank = n + 8; blank <= 16; ++blank) text.Wrote(Put(text.At(kLineEnd.size()), kLineEnd), 1);
        }
    }
    text.Flush();
    if (screen && !CardPause(app)) return false;
    return !out.Failed();
}

}  // namespace

std::string CardHeading(const Tournament& t, int rank) {
    char line[kLongestHeading];
    return std::string(line, PutCardHeading(line, t, rank));
}

std::string CardRoundRow(const Tournament& t, int rank, int r) {
    char line[kLongestRoundRow];
    return std::string(line, PutCardRoundRow(line, t, rank, r));
}

bool TwoCardsToASheet(const Tournament& t, int rounds) { return t.options.body_lines / 2 > CardHeight(rounds); }

void WritePairingCards(App& app, Listing& out, const CardRun& run) {
    Tournament& t = app.t;
    t.message_line.clear();
    if ((!run.all_players && (run.rank < 1 || run.rank > t.player_count)) || run.rounds < 0 ||
        run.rounds > kMaxCardRounds) {
        t.message_line = "Invalid pick.";
        out.Abandon();
        return;
    }
    const bool screen = out.Destination() == OutputDestination::kScreen;
    CardRun settled = run;
    if (screen) settled.pad = false;
    // The progress line is put up once for a printed run (the screen shows
    // the cards themselves).
    if (!screen) out.BeginListing(false);  // sheets break only between cards
    const int first = run.all_players ? 1 : run.rank;
    const int last = run.all_players ? t.player_count : run.rank;
    out.Reserve(static_cast<std::size_t>(last - first + 1) * CardBytes(run.rounds));
    for (int rank = first; rank <= last; ++rank) {
        if (!WriteCard(app, out, rank, settled)) {
            // Esc (its message is set) or a failed write (the frame reports it).
            if (out.IsOpen() && out.Failed()) out.EndListing();
            out.Abandon();
            return;
        }
    }
    if (screen) {
        out.Abandon();
        return;
    }
    // A printed run ends without a message unless the output failed.
    if (out.EndListing()) t.message_line.clear();
}

void PairingCards(App& app) {
    Tournament& t = app.t;
    t.message_line.clear();
    if (t.player_count == 0) return;
    const OutputDestination dest = PickDestination(app);
    if (dest == OutputDestination::kCancelled) return;
    // The printer is tested and the file name asked for now; the output is
    // opened only once every question is answered, so a cancelled card run
    // starts no print job and leaves an existing file as it was.
    DumpFileChoice file;
    if (dest == OutputDestination::kPrinter && !PrinterReady(app)) {
        t.message_line = "Printer error.";
        return;
    }
    if (dest == OutputDestination::kTextFile) {
        file = AskDumpFile(app);
        if (file.cancelled || file.name.empty()) {
            t.message_line = "Dump cancelled";
            return;
        }
    }

    CardRun run;
    const int pick = AskChoice(app, "   A - All players   I - Individual report   Esc - Cancel", "Pick one. [I]",
                               "AI\x1b", 'I');
    SetWindow(app, kFullScreen);
    ClearPromptLine(app);
    if (pick == key::kEscape) {
        t.message_line = "Cancelled.";
        return;
    }
    run.all_players = pick == 'A';

    // A number typed into a three-digit field; false with the message set.
    auto ask_number = [&](std::string_view question, long low, long high, long& value) {
        AskOnDialogueLine(app, question);
        std::string text;
        bool cancelled = false;
        LineEditor(app, text, cancelled, true, 3, kDigits, "");
        SetWindow(app, kFullScreen);
        if (cancelled) {
            t.message_line = "Cancelled.";
            return false;
        }
        if (!ParseNumber(text, value) || value < low || value > high) {
            t.message_line = "Invalid pick.";
            return false;
        }
        return true;
    };
    long value = 0;
    if (!run.all_players) {
        if (!ask_number("  Enter player pair number: ", 1, t.player_count, value)) return;
        run.rank = static_cast<int>(value);
    }
    if (!ask_number("  Enter the number of rounds to show: ", 0, kMaxCardRounds, value)) return;
    run.rounds = static_cast<int>(value);
    if (run.all_players && dest != OutputDestination::kScreen && run.rounds > 8) {
        AskOnDialogueLine(app, "  Do you want to pad the printout with formfeeds (y/n)?");
        const int k = app.con.ReadKey();
        run.pad = k == 'y' || k == 'Y';
        SetWindow(app, kFullScreen);
    }

    Listing out(app);
    switch (dest) {
        case OutputDestination::kScreen: out.OpenScreen(); break;
        case OutputDestination::kPrinter:
            if (!out.OpenPrinter()) return;
            break;
        default:
            if (!out.OpenFile(file.name, file.append)) return;
            break;
    }
    WritePairingCards(app, out, run);
}

}  // namespace brevanto
