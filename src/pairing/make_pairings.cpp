// F5, make pairings: the checks, the director's questions in their fixed
// order, the first-round settings, then the engine and the closing message.
// Every Esc before the confirmation (and "n" at it) takes the whole dialogue
// back. The decisions are in round.h; this file only asks.
#include <memory>
#include <new>

#include "ui/toolkit.h"
#include "pairing/activities.h"
#include "pairing/hand_pairings.h"
#include "pairing/round.h"

namespace brevanto {

namespace {

// The board assignments: rank and board, until nothing is entered.
void AskBoardAssignments(App& app, PairingDialogueState& s) {
    s.roster_shown = false;  // shown on every yes here, whatever came before
    ShowRosterOnce(app, s);
    for (;;) {
        if (s.board_assignment_count >= kMaxBoards) {
            // One per board of the table; more could not be honoured.
            SetWindow(app, kFullScreen);
            SetColorRole(app, kLighted);
            PromptLine(app, Centered("That was the last board assignment allowed. Press any key."));
            SetColorRole(app, kNormal);
            WaitAnyKey(app);
            ClearPromptLine(app);
            return;
        }
        // Only an answer with nothing in it ends the list; one typed but not
        // a number counts as 0, as the starting board number does.
        NumberAnswer rank = AskNumber(app, s, " Enter rank of player (or ESC to go on): ", FirstKey::kDigitsOnly);
        if (!rank.entered) return;
        NumberAnswer board = AskNumber(app, s, " Enter board assignment: ", FirstKey::kDigitsOnly);
        if (!board.entered) return;  // a player without a board is dropped
        AddBoardAssignment(s, rank.converts ? static_cast<int>(rank.value) : 0,
                           board.converts ? static_cast<int>(board.value) : 0);
    }
}

// The questions up to the confirmation; false when the dialogue is to be
// cancelled.
bool AskQuestions(App& app, PairingDialogueState& s) {
    Tournament& t = app.t;
    bool automatic = false;
    if (!AskYesNoQuestion(app, "        Do you want to use fully automatic pairings? [n]", false, automatic))
        return false;
    t.automatic_pairing = automatic ? 1 : 0;
    if (automatic) {
        t.board_numbers = 1;
        s.next_board_number = 1;
    } else {
        bool numbers = true;
        if (!AskYesNoQuestion(app, "           Do you want to use board numbers? [y]", true, numbers))
            return false;
        t.board_numbers = numbers ? 1 : 0;
        if (numbers) {
            // Enter or Esc enter nothing here, which means board 1; Esc does
            // not cancel the dialogue at this prompt.
            NumberAnswer start = AskNumber(app, s, " Enter the starting board number: [1] ", FirstKey::kDigitsOnly);
            s.next_board_number = !start.entered ? 1 : start.converts ? static_cast<int>(start.value) : 0;
            bool assign = false;
            if (!AskYesNoQuestion(app, "      Do you want to specify any board assignments? [n]", false, assign))
                return false;
            if (assign) AskBoardAssignments(app, s);
        }
        bool go_on = true;
        AskForcedPairs(app, s, go_on);
        if (!go_on) return false;
        AskByes(app, s, go_on);
        if (!go_on) return false;
    }
    bool ready = true;
    return AskYesNoQuestion(app, "                Ready to make pairings? [y]", true, ready) && ready;
}

// Before the first round: coin toss, method, style and double blitz.
void AskFirstRoundSettings(App& app) {
    Tournament& t = app.t;
    int toss = AskChoice(app, "   H - Higher-rated   L - Lower-rated   C - Computer pick.",
                         "Which player won the coin toss? [C]", "HLC", 'C');
    SetCoinToss(t, static_cast<char>(toss), toss == 'C' ? app.rng.Below(2) : 0);

    int method = AskChoice(app, "        R - Regular pairings       A - Accelerated pairings.",
                           "Pick a pairing method. [R]", "RA", 'R');
    t.accelerated_pairing = method == 'A' ? 1 : 0;
    ClearPromptLine(app);

    int style = AskChoice(app, "      R - Regular     C - Club sensitive     T - Team", "Pick a pairing style. [R]",
                          "RCT", 'R');
    if (style == 'C') t.ignore_clubs = 0;
    if (style == 'T') t.team_tournament = 1;
    t.team_pairing = t.team_tournament;
    ClearPromptLine(app);

    AskOnDialogueLine(app, "      Is this a double blitz tournament (y/n)? [N]");
    t.double_blitz = ReadOfferedKey(app, "YN", 'N') == 'Y' ? 1 : 0;
}

}  // namespace

void RunMakePairings(App& app) {
    Tournament& t = app.t;
    PairingRefusal why = CheckAndPrepareRound(t);
    if (why != PairingRefusal::kNone) {
        t.message_line = RefusalMessage(why);
        return;
    }
    // The undo record holds an entry per player: kept off the stack.
    std::unique_ptr<PairingDialogueState> state(new (std::nothrow) PairingDialogueState());
    if (!state) {
        t.message_line = "Not enough memory.";
        return;
    }
    PairingDialogueState& s = *state;
    BeginDialogue(t, s);
    bool confirmed = AskQuestions(app, s);
    if (confirmed) {
        if (t.rounds_complete == 0 && !t.automatic_pairing) AskFirstRoundSettings(app);
        CompletePairing(t, s);
    } else {
        CancelPairings(t, s);
    }
    SetWindow(app, kFullScreen);
    ClearPromptLine(app);
    SetColorRole(app, kNormal);
}

}  // namespace brevanto
