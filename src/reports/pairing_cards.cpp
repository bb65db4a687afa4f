#include "reports/pairing_cards.h"

#include <algorithm>
#include <initializer_list>
#include <limits>

#include "ui/toolkit.h"
#include "reports/format.h"

namespace brevanto {

namespace {

// Code page 437 single-line box characters.
constexpr char kVertical = '\xB3';
constexpr char kHorizontal = '\xC4';

// An ASCII drawing with '|' for the vertical line, in CP437.
std::string Bars(std::string text) {
    for (char& c : text)
        if (c == '|') c = kVertical;
    return text;
}

// A rule across the card: `left`, runs of horizontal lines of the given
// widths joined by `joint`, `right` (a width of 0 gives two joints together).
std::string Rule(char left, char joint, char right, std::initializer_list<int> widths) {
    std::string s(1, left);
    bool first = true;
    for (int w : widths) {
        if (!first) s += joint;
        first = false;
        s.append(static_cast<std::size_t>(w), kHorizontal);
    }
    return s + right;
}

const std::string& TopLine() {
    static const std::string s = Rule('\xDA', '\xC2', '\xBF', {3, 7, 3, 10, 0, 7});
    return s;
}
const std::string& SeparatorLine() {
    static const std::string s = Rule('\xC3', '\xC5', '\xB4', {3, 3, 3, 3, 4, 5, 0, 3, 3});
    return s;
}
const std::string& ClosingLine() {
    static const std::string s = Rule('\xC0', '\xC1', '\xD9', {3, 3, 3, 3, 4, 5, 0, 3, 3});
    return s;
}

// Unplayed results whose letter stands before the game score.
bool LetterBeforeScore(char code) { return code == 'F' || code == 'U' || code == 'X' || code == 'Z'; }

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

// Rows are polled for Esc between them; cards never break a page by count.
constexpr int kNoPageBreak = std::numeric_limits<int>::max();

}  // namespace

std::string CardHeading(const Tournament& t, int rank) {
    const PlayerRecord& pr = t.P(rank);
    std::string s = "Pairing No. " + RightAligned(rank, 3) + "        Rating ";
    s += pr.rating < 1 || pr.EstimatedRating() ? std::string("unr.") : RightAligned(pr.rating, 4);
    return s;
}

std::string CardRoundRow(const Tournament& t, int rank, int r) {
    const PlayerRecord& pr = t.P(rank);
    const bool stored = r <= kMaxRounds;
    const RoundEntry none{};
    const RoundEntry& e = stored ? pr.rounds[r] : none;
    std::string s = "|" + RightAligned(r, 2) + " |";
    s += e.color > 0 ? " X |   |" : e.color < 0 ? "   | X |" : "   |   |";
    if (!stored || r > t.current_round)
        s += "   ";
    else if (e.opponent > 0)
        s += RightAligned(e.opponent, 3);
    else
        s += e.result_code == 'B' || e.result_code == 'H' || e.result_code == 'Z' ? "bye" : "---";
    s += "|";
    if (!stored || r > t.rounds_complete) {
        s += "    |     ||";
    } else {
        if (LetterBeforeScore(e.result_code))
            s += e.result_code + FormatHalves(e.points, 3, 1);
        else
            s += FormatHalves(e.points, 4, 1);
        s += "|" + FormatHalves(pr.score_after_round[r], 5, 1) + "||";
    }
    return Bars(s + "   |   |");
}

bool TwoCardsToASheet(const Tournament& t, int rounds) { return t.options.body_lines / 2 > CardHeight(rounds); }

bool WriteCard(App& app, Listing& out, int rank, const CardRun& run) {
    const Tournament& t = app.t;
    const bool screen = out.Destination() == OutputDestination::kScreen;
    const int n = run.rounds;
    if (screen) {
        SetColorRole(app, kNormal);
        SetWindow(app, kFullScreen);
        app.scr().ClearWindow();
    } else {
        out.BeginListing(false);  // the progress line; sheets break only below
    }
    out.Line(CardHeading(t, rank));
    out.Line(TopLine());
    out.Line(Bars("|Rnd| Color |Opp|  Score   ||Tie Brk|"));
    out.Line(Bars("|No.| W | B |No.|Game|Total|| A | B |"));
    for (int r = 1; r <= n; ++r) {
        if (!out.BeforeItem(kNoPageBreak)) return false;
        out.Line(SeparatorLine());
        out.Line(CardRoundRow(t, rank, r));
        if (screen && r % 8 == 0 && !CardPause(app)) return false;
    }
    out.Line(ClosingLine());
    if (screen && n > 4 && n % 8 != 0 && !CardPause(app)) return false;
    out.Line("Name: " + t.P(rank).name.Str());
    out.Line("Address:");
    out.Line();
    out.Line();
    out.Line();
    out.Line("USCF ID: " + std::string(8 - std::min<std::size_t>(8, t.P(rank).uscf_id.Size()), ' ') +
             t.P(rank).uscf_id.Str() + "           Expires:");
    out.Line("Other:");
    out.Line("Entry Fee $        Other Fee $");
    out.Line("USCF Dues $       Other Dues $");
    out.Line("Misc                   Total $");
    out.Line("Prize: Place          Amount $");
    if (run.all_players && !screen) {
        const bool two_to_a_sheet = TwoCardsToASheet(t, n);
        const bool pad = run.pad || two_to_a_sheet;
        if (pad && (!two_to_a_sheet || rank % 2 == 0)) {
            out.FormFeed();
        } else {
            for (int blank = n + 8; blank <= 16; ++blank) out.Line();
        }
    }
    if (screen && !CardPause(app)) return false;
    return !out.Failed();
}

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
    const int first = run.all_players ? 1 : run.rank;
    const int last = run.all_players ? t.player_count : run.rank;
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
