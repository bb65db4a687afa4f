/*
 * Runs the options menu and its format, pairing and report submenus. `OptionsMenu` picks a
 * submenu, which draws itself through `PickFromMenu` and hands the chosen letter to a small
 * handler. The handlers write directly into `app.t.options`, or into the tournament's
 * `team_pairing` flag, and most leave their outcome in `message_line`. The marker functions turn
 * the stored codes into the bracketed states shown in the menu lines, so a code and its marker
 * have to change together.
 */
#include "options/options_menu.h"

#include <string_view>
#include <vector>

#include "ui/toolkit.h"
#include "options/color_settings.h"
#include "files/profile_dialogues.h"
#include "options/report_entries.h"
#include "reports/printer_port.h"

namespace brevanto {

namespace {

// Only a to z are changed; Esc and every other code pass through as they are, so callers can still
// test for them.
int Upper(int k) { return k >= 'a' && k <= 'z' ? k - 'a' + 'A' : k; }

// A framed menu: the frame, its inside cleared, and the lines one under the
// other from (col, row), each with its letter in Lighted and the rest in
// Normal. Then "Pick one." on the prompt line and the first offered key.
int PickFromMenu(App& app, Rect frame, int style, int col, int row, const std::vector<std::string>& lines,
                 std::string_view keys, bool lighted_prompt) {
    Screen& s = app.scr();
    SetWindow(app, kFullScreen);
    SetColorRole(app, kNormal);
    DrawFrame(s, frame.left, frame.top, frame.right, frame.bottom, style);
    // One cell in from the frame on each side, so clearing leaves the border standing: a frame of
    // 9, 15, 70, 24 clears 10, 16, 69, 23.
    SetWindow(app, Rect{frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1});
    s.ClearWindow();
    // Back to the full screen, because `col` and `row` are screen positions and not positions
    // inside the frame.
    SetWindow(app, kFullScreen);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        s.GotoXY(col, row + static_cast<int>(i));
        SetColorRole(app, kLighted);
        // Each line needs at least its letter: the `substr(1)` below throws on an empty string.
        s.Write(std::string_view(lines[i]).substr(0, 1));
        SetColorRole(app, kNormal);
        s.Write(std::string_view(lines[i]).substr(1));
    }
    SetColorRole(app, lighted_prompt ? kLighted : kNormal);
    PromptLine(app, Centered("Pick one."));
    SetColorRole(app, kNormal);
    // `keys` has to agree with the caller's switch: a letter offered here without a case there
    // would end in the default branch and be reported as cancelled.
    int k = ReadOfferedKey(app, keys);
    ClearPromptLine(app);
    return k;
}

// One key read whole and upper-cased, after `prompt` on the dialogue line.
int AskOneKey(App& app, std::string_view prompt) {
    AskOnDialogueLine(app, prompt);
    return Upper(app.con.ReadKey());
}

// The texts of one on/off setting. The prompt is chosen by the state before the key is read, the
// message by the state after it.
struct Toggle {
    char letter;
    const char* prompt_on;
    const char* prompt_off;
    const char* message_on;
    const char* message_off;
};

constexpr Toggle kCrossTableLinesToggle{
    'L', "  Cross table lines are on.  Press L again to switch them off.",
    "  Cross table lines are off.  Press L again to switch them on.", "Using cross table lines.",
    "Not using cross table lines."};
constexpr Toggle kExtraSpacingToggle{'S', "   Extra spacing is ON.  Press S again to switch it OFF.",
                                     "   Extra spacing is OFF.  Press S again to switch it ON.",
                                     "Extra spacing is on.", "Extra spacing is off."};
// "On" is mode 1, which `Options` describes as ranks and the screen calls pair numbers; "off" is
// mode 0, standings places, called rank numbers on the screen.
constexpr Toggle kNumberingToggle{'N', "   Using pair numbers.  Press N again to use rank numbers.",
                                  "   Using rank numbers.  Press N again to use pair numbers.",
                                  "Using pair numbers.", "Using rank numbers."};
constexpr Toggle kAutoResortToggle{'R', "    Auto-resort is on.  Press R again to switch it off.",
                                   "    Auto-resort is off.  Press R again to switch it on.",
                                   "Auto-resort is on.", "Auto-resort is off."};
constexpr Toggle kTeamPairingToggle{'T', " Using team pairings.  Press T again to use normal pairings.",
                                    " Using normal pairings.  Press T again to use team pairings.",
                                    "Using team pairings.", "Using normal pairings."};

// The setting's own letter switches it; any other key leaves it. The
// message always tells the resulting state.
void RunToggle(App& app, std::uint8_t& flag, const Toggle& toggle) {
    // The key comes back upper-cased, so a small letter switches too. Esc counts as any other key
    // here: the message then repeats the unchanged state instead of saying "Cancelled."
    if (AskOneKey(app, flag ? toggle.prompt_on : toggle.prompt_off) == toggle.letter) flag = flag ? 0 : 1;
    app.t.message_line = flag ? toggle.message_on : toggle.message_off;
}

// P switches page ejection; with ejection on (switched on or left on by
// any other key) the page length is asked for. Esc changes nothing.
void PageEjection(App& app) {
    Options& o = app.t.options;
    const int k = AskOneKey(app, o.page_eject ? " Using page ejections.  Press P again to use the full page."
                                              : " Using the full page.  Press P again to use page ejections.");
    // Tested before anything is written. Once this point is passed, Esc at the length question
    // below keeps the old length but leaves ejection on.
    if (k == key::kEscape) {
        app.t.message_line = "Cancelled.";
        return;
    }
    if (k == 'P') o.page_eject = o.page_eject ? 0 : 1;
    // With ejection off, `lines_per_page` and `body_lines` keep their values, so the length is
    // offered again when ejection is switched back on.
    if (!o.page_eject) {
        app.t.message_line = "Using the full page.";
        return;
    }
    AskOnDialogueLine(app, " Enter the number of lines per page: ");
    std::string text = std::to_string(o.lines_per_page);
    bool cancelled = false;
    LineEditor(app, text, cancelled, true, 3, kDigits, "");
    long n = 0;
    // An empty answer, Esc or a first key that is no digit keep the length.
    if (!cancelled && ParseNumber(text, n)) o.lines_per_page = static_cast<std::int16_t>(n);
    // Derived again even when the length was kept, so the two fields stay five apart: 66 lines per
    // page give 61 body lines, the same pair as the defaults in `Options`.
    o.body_lines = static_cast<std::int16_t>(o.lines_per_page - 5);
    app.t.message_line = "Using page ejections.";
}

void CrossTableSort(App& app) {
    const int k = AskChoice(app, "   P - Pair numbers    A - Alphabetical    S - Standings", "Pick a sort method. [P]",
                            "\x1bPAS", 'P');
    ClearPromptLine(app);
    Options& o = app.t.options;
    // The codes 0, 1 and 2 stored here are the ones `CrossTableSortMarker` names and the option
    // keeps. Esc reaches the default branch and leaves the sort alone.
    switch (k) {
        case 'P': o.cross_table_sort = 0, app.t.message_line = "Sorting by pair number."; break;
        case 'A': o.cross_table_sort = 1, app.t.message_line = "Sorting alphabetically."; break;
        case 'S': o.cross_table_sort = 2, app.t.message_line = "Sorting by standings."; break;
        default: app.t.message_line = "Cancelled."; break;
    }
}

void DefaultByeValue(App& app) {
    Options& o = app.t.options;
    // Values are in half points, so 2 is the full point and 1 the half. B swaps the two; every
    // other key, Esc included, leaves the value and reports a cancel.
    const int k = AskOneKey(app, o.bye_value == 2 ? " Default bye is 1 point.  Press B again to make it half-point."
                                                  : " Default bye is half-point.  Press B again to make it 1 point.");
    if (k != 'B') {
        app.t.message_line = "Cancelled.";
    } else if (o.bye_value == 1) {
        o.bye_value = 2;
        app.t.message_line = "Default bye now set at a full point.";
    } else {
        o.bye_value = 1;
        app.t.message_line = "Default bye now set at half a point.";
    }
}

void RatingLimit(App& app) {
    Options& o = app.t.options;
    AskOnDialogueLine(app, " Current limit is " + std::to_string(o.rating_limit) + ".  Enter new limit: ");
    std::string text;
    bool cancelled = false;
    LineEditor(app, text, cancelled, false, 4, kDigits, "");
    // Esc keeps the present limit, unlike Enter on an empty line, which sets it to 100 below.
    if (cancelled) {
        app.t.message_line = "Cancelled.";
        return;
    }
    long n = 0;
    if (ParseNumber(text, n)) {
        o.rating_limit = static_cast<std::int16_t>(n);
        app.t.message_line = "Rating difference limit has been reset.";
    } else {
        // Enter alone (or no number) goes back to the usual limit.
        o.rating_limit = 100;
        app.t.message_line.clear();
    }
}

void ByeStrictness(App& app) {
    const int k = AskChoice(app, "       S - Strict     M - Medium (default)     R - Relaxed", "Pick one.", "\x1bSMR");
    ClearPromptLine(app);
    Options& o = app.t.options;
    // A higher code is stricter: 2 strict, 1 medium, 0 relaxed. `ByeStrictnessMarker` reads the
    // same codes.
    switch (k) {
        case 'S': o.bye_strictness = 2, app.t.message_line = "Unrated now get byes only as a last resort."; break;
        case 'M': o.bye_strictness = 1, app.t.message_line = "Medium bye strictness set (USCF-recommended)."; break;
        case 'R': o.bye_strictness = 0, app.t.message_line = "Unrated now able to receive byes."; break;
        default: app.t.message_line = "Cancelled."; break;
    }
}

}  // namespace

std::string OnOffMarker(std::uint8_t flag) { return flag ? "[ON]" : "[OFF]"; }
// Uses the screen's words, as the numbering toggle does: 1 shows as pair numbers and 0 as rank
// numbers.
std::string NumberingMarker(std::uint8_t mode) { return mode ? "[PAIR]" : "[RANK]"; }
// A value other than 1 or 2 is shown as pair number order, the meaning of 0.
std::string CrossTableSortMarker(int sort) {
    return sort == 1 ? "[ALPHA]" : sort == 2 ? "[STANDINGS]" : "[PAIR NUM]";
}
// Takes half points, so 1 is "[HALF]" and 2 "[FULL]"; other values give an empty marker.
std::string ByeValueMarker(int value) { return value == 1 ? "[HALF]" : value == 2 ? "[FULL]" : ""; }
std::string ByeStrictnessMarker(int strictness) {
    return strictness == 2 ? "[STRICT]" : strictness == 1 ? "[MEDIUM]" : "[RELAXED]";
}
std::string TeamPairingMarker(std::uint8_t team) { return team ? "[TEAM]" : "[REGULAR]"; }

void FormatOptions(App& app) {
    Options& o = app.t.options;
    // The eight lines fill rows 16 to 23, the whole inside of the frame, so another entry needs a
    // higher top edge. The markers are built before the menu is drawn and show the settings as
    // they stand on entry. In the key list, Esc is a separate literal because C is a hexadecimal
    // digit and would otherwise be read as part of the `\x1b` escape.
    const int k = PickFromMenu(app, Rect{9, 15, 70, 24}, kDoubleVerticalFrame, 13, 16,
                               {"C - Change colors", "F - Formfeed (hotkey is Shift-F1)",
                                "L - Lines in crosstables  " + OnOffMarker(o.cross_table_lines),
                                "S - Spacing for tables  " + OnOffMarker(o.extra_spacing),
                                "N - Numbering mode for standings  " + NumberingMarker(o.numbering_mode),
                                "R - Auto-resort for latecomers/revised ratings  " + OnOffMarker(o.auto_resort),
                                "P - Page eject for printout of listings  " + OnOffMarker(o.page_eject),
                                "X - Crosstable sort method  " + CrossTableSortMarker(o.cross_table_sort)},
                               "\x1b" "CFLNPRSX", true);
    switch (k) {
        case 'C': ColorSettings(app); break;
        // A successful form feed leaves the message empty; only a failure is reported.
        case 'F': app.t.message_line = EjectPage(app) ? "" : "Printer error."; break;
        case 'L': RunToggle(app, o.cross_table_lines, kCrossTableLinesToggle); break;
        case 'S': RunToggle(app, o.extra_spacing, kExtraSpacingToggle); break;
        case 'N': RunToggle(app, o.numbering_mode, kNumberingToggle); break;
        case 'R': RunToggle(app, o.auto_resort, kAutoResortToggle); break;
        case 'P': PageEjection(app); break;
        case 'X': CrossTableSort(app); break;
        default: app.t.message_line = "Cancelled."; break;
    }
}

void PairingOptions(App& app) {
    Tournament& t = app.t;
    const Options& o = t.options;
    // Four lines from row 20 fill the frame down to row 23. The limit is shown as a plain number,
    // while the other three settings go through their marker functions.
    const int k = PickFromMenu(
        app, Rect{9, 19, 70, 24}, kDoubleVerticalFrame, 13, 20,
        {"B - Default bye value  " + ByeValueMarker(o.bye_value),
         "L - Ratings difference limit for improved colors  [" + std::to_string(o.rating_limit) + "]",
         "S - Strictness for giving byes to unrated  " + ByeStrictnessMarker(o.bye_strictness),
         "T - Team pairings/Regular pairings  " + TeamPairingMarker(t.team_pairing)},
        "\x1b" "BLST", false);
    switch (k) {
        case 'B': DefaultByeValue(app); break;
        case 'L': RatingLimit(app); break;
        case 'S': ByeStrictness(app); break;
        // The one team-pairing flag, the one the pairing dialogue sets when
        // the team style is chosen.
        case 'T': RunToggle(app, t.team_pairing, kTeamPairingToggle); break;
        default: t.message_line = "Cancelled."; break;
    }
}

void ReportOptions(App& app) {
    Tournament& t = app.t;
    const int k = PickFromMenu(app, Rect{9, 16, 70, 24}, kDoubleVerticalFrame, 13, 17,
                               {"A - Alphabetical pairings list", "G - Generate pairing cards",
                                "H - Headers for printouts", "U - Upset standings (individual)",
                                "C - Upset standings (cumulative)", "M - Memos/Fees", "P - Performance ratings"},
                               "\x1b" "ACGHMPU", true);
    // Checked before the data test, so leaving the menu with no players entered says "Cancelled."
    // and not "No data to show."
    if (k == key::kEscape) {
        t.message_line = "Cancelled.";
        return;
    }
    // Headers can be set with no players at all; every other entry needs at least one. The
    // pairings list also needs a round begun, and the upset and performance reports a completed
    // one. With 10 players, `current_round` 1 and `rounds_complete` 0, A, G, H and M go on while
    // U, C and P stop here.
    const bool no_data = (t.player_count == 0 && k != 'H') || (k == 'A' && t.current_round == 0) ||
                         ((k == 'U' || k == 'C' || k == 'P') && t.rounds_complete == 0);
    if (no_data) {
        t.message_line = "No data to show.";
        return;
    }
    RunReportEntry(app, static_cast<char>(k));
}

void OptionsMenu(App& app) {
    Tournament& t = app.t;
    // Cleared first because some paths set no message of their own, such as the colour settings,
    // and an old text would otherwise remain.
    t.message_line.clear();
    const int k = PickFromMenu(app, Rect{11, 16, 68, 24}, kDoubleFrame, 20, 18,
                               {"F - Format options", "P - Pairing options", "R - Report options",
                                "O - Retrieve options profile", "S - Save current options profile"},
                               "\x1b" "FPROS", true);
    switch (k) {
        case 'F': FormatOptions(app); break;
        case 'P': PairingOptions(app); break;
        case 'R': ReportOptions(app); break;
        case 'O':
            // The main screen is marked for redrawing only when `ReadProfile` reports success.
            if (ReadProfile(app)) app.ui.main_screen_stale = true;
            break;
        case 'S': SaveProfile(app); break;
        default: t.message_line = "Cancelled"; break;  // no full stop here
    }
}

void RunOtherOptions(App& app) { OptionsMenu(app); }

}  // namespace brevanto
