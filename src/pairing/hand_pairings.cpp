/*
 * Runs the dialogue's two hand-entry loops, first forced pairs and then byes, on top of one shared
 * rank prompt. Each loop asks a yes/no question, shows the roster, then reads ranks until an
 * answer does not convert to a number. Checks and changes to the tournament go through the round
 * functions, with OpenRound called before a pair or bye is given. The roster's page and shown flag
 * live in the dialogue state, so paging at one prompt carries over to the next.
 */
#include "pairing/hand_pairings.h"

#include <string>

#include "ui/toolkit.h"
#include "players/roster.h"

namespace brevanto {

namespace {

bool IsDigit(int k) { return k >= '0' && k <= '9'; }


// A centred text on the prompt line, a key awaited, the line cleared.
void PromptAndWait(App& app, std::string_view text) {
    SetWindow(app, kFullScreen);
    SetColorRole(app, kLighted);
    PromptLine(app, Centered(text));
    SetColorRole(app, kNormal);
    WaitAnyKey(app);
    ClearPromptLine(app);
}

void ShowRosterPage(App& app, PairingDialogueState& s, int page) {
    SetWindow(app, kFullScreen);
    if (!s.roster_shown) ShowRosterTitle(app);
    s.roster_shown = true;
    // Keeps the page ShowRoster returns, not the one asked for, so the next PgUp or PgDn steps
    // from there.
    s.roster_page = ShowRoster(app, page);
    SetWindow(app, kFullScreen);
    SetColorRole(app, kNormal);
}

// The bye's value: F, H or Z (either case) give 2, 1 and 0 half points.
int AskByeValue(App& app) {
    int k = AskChoice(app, "     F - Full point bye  H - Half point bye  Z - Zero points", "    Pick one.   ",
                      "FHZ");
    ClearPromptLine(app);
    return k == 'F' ? 2 : k == 'H' ? 1 : 0;
}

// A yes/no question on the dialogue line; Esc counts as no.
bool Confirm(App& app, std::string_view question) {
    bool yes = true;
    return AskYesNoQuestion(app, question, true, yes) && yes;
}

}  // namespace

void ShowRosterOnce(App& app, PairingDialogueState& s) {
    if (!s.roster_shown) ShowRosterPage(app, s, s.roster_page);
}

NumberAnswer AskNumber(App& app, PairingDialogueState& s, std::string_view prompt, FirstKey first) {
    AskOnDialogueLine(app, prompt);
    int k = 0;
    for (;;) {
        k = app.con.ReadKey();
        if (k == Ext(key::kPgUp) || k == Ext(key::kPgDn)) {
            ShowRosterPage(app, s, s.roster_page + (k == Ext(key::kPgDn) ? 1 : -1));
            // Paging changed the window and colour, so the prompt is written again before the next
            // key.
            AskOnDialogueLine(app, prompt);
            continue;
        }
        if (IsExtended(k)) continue;
        if (k == key::kEnter || k == key::kEscape) break;
        // Control keys would only put their glyph into the number.
        if (first == FirstKey::kDigitsOnly ? !IsDigit(k) : (k < 32 || k > 126)) continue;
        break;
    }
    NumberAnswer a;
    std::string text(1, static_cast<char>(k));
    bool cancelled = false;
    LineEditor(app, text, cancelled, false, 4, kDigits, "");
    // An Enter as first key never counts as an escape, even if the editor reports a cancel.
    a.escaped = k == key::kEscape || (cancelled && k != key::kEnter);
    a.entered = !text.empty() && !a.escaped;
    // ParseNumber runs only on entered text; after Esc or an empty answer `converts` is false,
    // which is what ends the callers' loops.
    a.converts = a.entered && ParseNumber(text, a.value);
    return a;
}

void AskForcedPairs(App& app, PairingDialogueState& s, bool& continue_dialogue) {
    Tournament& t = app.t;
    continue_dialogue = true;
    // Reset before the question, so the count starts at 1 even when the director gives no pairs.
    t.forced_pair_number = 1;
    bool yes = false;
    if (!AskYesNoQuestion(app, "           Do you want to specify any pairings? [n]", false, yes)) {
        continue_dialogue = false;
        return;
    }
    if (!yes) return;
    ShowRosterOnce(app, s);
    for (;;) {
        const std::string pair = " Pair " + std::to_string(t.forced_pair_number);
        NumberAnswer w = AskNumber(app, s, pair + ".  Enter rank of white player:  ", FirstKey::kDigitsOnly);
        // Ends the pairs but not the dialogue: `continue_dialogue` stays true. At the black prompt
        // this also drops the white rank just typed.
        if (!w.converts) return;
        NumberAnswer b = AskNumber(app, s, pair + ".  Enter rank of black player:  ", FirstKey::kDigitsOnly);
        if (!b.converts) return;
        OpenRound(t, s);
        const int white = static_cast<int>(w.value), black = static_cast<int>(b.value);
        // MayBeForcePaired sees one rank at a time, so 5 against 5 must be caught here. These
        // tests also come before the names are looked up for the confirmation.
        if (white != black && MayBeForcePaired(t, white) && MayBeForcePaired(t, black) &&
            t.next_board <= kPairingCapacity) {
            if (Confirm(app, " Confirm. " + t.P(white).name.Str() + " vs " + t.P(black).name.Str() + "? [y]"))
                GiveHandPairing(t, s, white, black);
        } else {
            AskOnDialogueLine(app, "                 Invalid choice.  Press any key.");
            WaitAnyKey(app);
        }
    }
}

void AskByes(App& app, PairingDialogueState& s, bool& continue_dialogue) {
    Tournament& t = app.t;
    continue_dialogue = true;
    bool yes = false;
    if (!AskYesNoQuestion(app, "           Do you want to set any byes? [n]", false, yes)) {
        continue_dialogue = false;
        return;
    }
    if (!yes) return;
    ShowRosterOnce(app, s);
    while (HandByeAllowed(t, s)) {
        NumberAnswer a = AskNumber(app, s, " Enter rank of bye player:  ", FirstKey::kAny);
        // Once the round is open, ending here keeps the byes already given and lets the dialogue
        // go on.
        if (!a.converts) {
            // Nothing recorded yet: the director leaves the whole dialogue.
            if (!s.round_opened) continue_dialogue = false;
            return;
        }
        // Tested before OpenRound, so a rank such as 0, or 41 among 40 players, does not open the
        // round.
        if (a.value < 1 || a.value > t.player_count) {
            PromptAndWait(app, "Invalid pick.  Press any key.");
            continue;
        }
        const int player = static_cast<int>(a.value);
        OpenRound(t, s);
        if (!MayGetHandBye(t, player)) {
            PromptAndWait(app, "Invalid pick.  Press any key.");
            continue;
        }
        int value = AskByeValue(app);
        // The order matters: the bye is given only after a yes, and the limit is tested again only
        // after it was given, so the message follows the bye that used up the allowance.
        if (Confirm(app, " Confirm:  Give " + t.P(player).name.Str() + " a bye? [y]") &&
            GiveHandBye(t, s, player, value) && !HandByeAllowed(t, s)) {
            PromptAndWait(app, "That was the last bye allowed. Press any key.");
        }
    }
}

}  // namespace brevanto
