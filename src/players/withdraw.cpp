// Withdraw, delete and re-enter (F10): any number of changes in a row, with
// the roster on screen, each confirmed; the count of changes is reported.
#include <string>

#include "ui/toolkit.h"
#include "players/activities.h"
#include "players/roster.h"
#include "players/roster_changes.h"

namespace brevanto {

namespace {

std::string ConfirmQuestion(RosterChange change, const std::string& name) {
    switch (change) {
        case RosterChange::kDelete: return "  Caution!:  DELETE " + name + "? [y]";
        case RosterChange::kWithdraw: return "  Confirm:  Withdraw " + name + "? [y]";
        case RosterChange::kReenter: return "  Confirm:  Reenter " + name + "? [y]";
    }
    return "";
}

// Reads W, D, R, Enter (= W) or Escape; false on Escape.
bool PickChange(App& app, RosterChange& change) {
    int k = AskChoice(app, "   W - Withdraw   D - Delete   R - Reenter   ESC - Exit", "Pick one. [W]",
                      "WDR\x1b", 'W');
    ClearPromptLine(app);
    if (k == key::kEscape) return false;
    change = k == 'D' ? RosterChange::kDelete : k == 'R' ? RosterChange::kReenter : RosterChange::kWithdraw;
    return true;
}

// " Enter rank of player: " and the answer. Returns the rank, or 0 when the
// dialogue is to end (cancelled, not a number, or 0 typed).
int AskPlayerRank(App& app, int& roster_page) {
    RankAnswer answer = AskRank(app, " Enter rank of player: ", kDigits, roster_page);
    return answer.kind == RankAnswer::kNumber ? answer.rank : 0;
}

void Apply(Tournament& t, RosterChange change, int rank) {
    switch (change) {
        case RosterChange::kWithdraw:
            t.message_line.clear();
            WithdrawPlayer(t, rank);
            break;
        case RosterChange::kReenter: ReenterPlayer(t, rank); break;
        case RosterChange::kDelete: DeletePlayer(t, rank); break;
    }
}

}  // namespace

void RunWithdrawDeleteReenter(App& app) {
    Tournament& t = app.t;
    if (t.player_count == 0) {
        t.message_line = "No players registered.";
        return;
    }
    ShowRosterTitle(app);
    int roster_page = ShowRoster(app, 1);
    DrawDialogueBox(app);
    int changes = 0;
    for (;;) {
        RosterChange change = RosterChange::kWithdraw;
        if (!PickChange(app, change)) break;
        int rank = AskPlayerRank(app, roster_page);
        if (rank == 0) break;
        if (!ValidPick(t, change, rank)) {
            AskOnDialogueLine(app, "             Invalid pick.  Press any key.");
            WaitAnyKey(app);
            continue;
        }
        bool yes = true;
        if (!AskYesNoQuestion(app, ConfirmQuestion(change, t.P(rank).name.Str()), true, yes) || !yes) break;
        t.data_saved = 0;
        ++changes;
        Apply(t, change, rank);
        if (change == RosterChange::kDelete) roster_page = ShowRoster(app, 1);
    }
    t.message_line = std::to_string(changes) + " change(s).";
}

}  // namespace brevanto
