/*
 * Asks the questions that come before a standings listing and stores the answers in a
 * StandingsChoice, which the calculation and the listings read afterwards. The functions that ask
 * return true when the user backs out with Esc, and PrepareStandings then skips the calculation.
 * Window and colour are shared screen state that the helpers leave changed, so they are set again
 * between the steps.
 */
#include "standings/standings_menu.h"

#include <cctype>
#include <string>

#include "ui/toolkit.h"

namespace brevanto {

namespace {


// The menu lights the character at index 0 and TieBreakMethodName cuts the name at index 4, so a
// new line must keep this layout: "S - Solkoff" gives "Solkoff".
constexpr const char* kTieBreakLines[] = {
    "N - No tie breaks",
    "H - Harkness/Median",
    "M - Modified median",
    "S - Solkoff",
    "C - Cumulative scores",
    "A - Average opposition",
    "P - Performance ratings of opposition",
    "O - Opposition cumulative scores",
};

// The text row of the prompt box, cleared and written in Lighted; the
// cursor stays after the text, in the dialogue-line window, in Lighted. The
// frame is drawn in Normal whatever colour the previous question left.
void PromptBoxRow(App& app, std::string_view text) {
    SetColorRole(app, kNormal);
    AskOnDialogueLine(app, "");
    SetColorRole(app, kLighted);
    app.scr().Write(text);
    app.scr().ClearEol();
}

}  // namespace

std::string_view TieBreakMethodName(char method) {
    for (std::string_view line : kTieBreakLines)
        if (line[0] == method) return line.substr(4);
    return {};
}

bool PickTieBreakMethod(App& app, StandingsChoice& choice) {
    Screen& s = app.scr();
    SetWindow(app, kFullScreen);
    SetColorRole(app, kNormal);
    DrawFrame(s, 11, 13, 68, 24, kDoubleFrame);
    // One cell inside the frame on every side, so clearing the window leaves the border standing.
    SetWindow(app, Rect{12, 14, 67, 23});
    s.ClearWindow();
    SetWindow(app, kFullScreen);
    int row = 15;
    for (const char* line : kTieBreakLines) {
        s.GotoXY(20, row++);
        SetColorRole(app, kLighted);
        s.Write(std::string_view(line, 1));
        SetColorRole(app, kNormal);
        s.Write(line + 1);
    }
    SetColorRole(app, kLighted);
    PromptLine(app, Centered("Pick a tie break method. [N]"));
    SetColorRole(app, kNormal);
    int k = ReadOfferedKey(app, std::string(kTieBreakMethods) + "\x1b", kNoTieBreaks);
    if (k == key::kEscape) return true;
    choice.tie_break_method = static_cast<char>(k);
    // N is stored as the method as well; this flag is what keeps its column out of a listing
    // without a chain.
    choice.show_tie_breaks = k != kNoTieBreaks;
    return false;
}

void ShowCalculating(App& app) {
    SetWindow(app, kFullScreen);
    PromptLine(app, Centered("Calculating...."));
}

bool PrepareStandings(App& app, StandingsChoice& choice) {
    if (PickTieBreakMethod(app, choice)) return true;
    ShowCalculating(app);
    CalculateStandings(app.t, choice);
    ClearPromptLine(app);
    return false;
}

bool PickStandingsKind(App& app, StandingsChoice& choice) {
    Tournament& t = app.t;
    SetWindow(app, kFullScreen);
    ClearPromptLine(app);
    SetColorRole(app, kNormal);
    PromptBoxRow(app, "   C - Complete standings   T - Team totals   ESC - Cancel");
    // PromptBoxRow leaves the dialogue-line window set, and the prompt line needs the full screen
    // back.
    SetWindow(app, kFullScreen);
    PromptLine(app, Centered("Pick one. [C]"));
    int k = ReadOfferedKey(app, "CT\r\x1b");
    // Enter and C both give false here, and so does Esc.
    choice.team_totals = k == 'T';
    if (k == key::kEscape) {
        SetColorRole(app, kNormal);
        t.message_line = "Cancelled.";
        return true;
    }

    if (k == 'T') {
        SetColorRole(app, kNormal);
        PromptLine(app, Centered("Default is the whole team."));
        PromptBoxRow(app, "     Enter the number of players per team to use: ");
        SetColorRole(app, kNormal);
        bool cancelled = false;
        int c = 0;
        do c = app.con.ReadKey();
        while (c != key::kEnter && c != key::kEscape && !(c >= '0' && c <= '9'));
        if (c == key::kEnter) {
            choice.players_per_team = kWholeTeam;
        } else if (c == key::kEscape) {
            cancelled = true;
        } else {
            // The digit that ended the wait is the first character of the number, so the editor
            // starts with it.
            std::string text(1, static_cast<char>(c));
            LineEditor(app, text, cancelled, false, 3, kDigits, "");
            if (!cancelled) {
                long n = 0;
                // Zero, or text that does not parse, means the whole team; a count of 0 passed on
                // would make BuildTeamTable add up nobody.
                choice.players_per_team = ParseNumber(text, n) && n != 0 ? static_cast<int>(n) : kWholeTeam;
            }
        }
        SetWindow(app, kFullScreen);
        ClearPromptLine(app);
        if (cancelled) {
            if (choice.players_per_team == 0) choice.players_per_team = kWholeTeam;
            t.message_line = "Cancelled.";
        }
        return cancelled;
    }

    PromptBoxRow(app, "     S - Sort by score   T - Sort by team    ESC - Cancel");
    SetWindow(app, kFullScreen);
    PromptLine(app, Centered("Pick a sorting method. [S]"));
    SetColorRole(app, kNormal);
    k = ReadOfferedKey(app, "ST\r\x1b");
    ClearPromptLine(app);
    if (k == key::kEscape) {
        t.message_line = "Cancelled.";
        return true;
    }
    // Enter sorts by score like S; a cancelled question leaves the earlier value.
    choice.sort_by_team = k == 'T';
    return false;
}

}  // namespace brevanto
