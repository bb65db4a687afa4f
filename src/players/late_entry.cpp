/*
 * Gives a player who joins late a record for the rounds already paired. MarkMissedRounds has to
 * run before CreditLateEntry: it zeroes every round up to the current one, and the credit then
 * overwrites the last of them, so the reverse order would wipe the credit. AskLateEntryCredit only
 * returns the choice and leaves the tournament alone.
 */
#include "players/late_entry.h"

#include "ui/toolkit.h"

namespace brevanto {

void MarkMissedRounds(Tournament& t, int rank) {
    if (t.current_round <= 0) return;
    ++t.late_entry_count;
    PlayerRecord& p = t.P(rank);
    for (int r = 1; r <= t.current_round; ++r) {
        RoundEntry& e = p.rounds[r];
        e.opponent_rating = -1;
        e.points = 0;
        e.color = 0;
        e.result_code = 'U';
        p.score_after_round[r] = 0;
    }
}

void CreditLateEntry(Tournament& t, int rank, LateEntryCredit credit) {
    PlayerRecord& p = t.P(rank);
    if (t.current_round > 0 && credit != LateEntryCredit::kZero) {
        std::int16_t value = credit == LateEntryCredit::kFullPointBye ? 2 : 1;
        RoundEntry& e = p.rounds[t.current_round];
        p.score_after_round[t.current_round] = value;
        e.opponent_rating = 0;
        e.result_code = credit == LateEntryCredit::kFullPointBye ? 'B' : 'H';
        e.points = value;
        // Assigned, not added, since the earlier rounds earned nothing. A half-point bye with
        // current_round 3 leaves scores of 0, 0 and 1 after the rounds and a total of 1.
        p.score = value;
    }
    // Set for zero credit too.
    p.had_bye = 1;
}

LateEntryCredit AskLateEntryCredit(App& app) {
    Screen& s = app.scr();
    // The registration form's area, inside its frame.
    SetWindow(app, Rect{20, 16, 60, 22});
    SetColorRole(app, kNormal);
    s.ClearWindow();
    static const char* const kChoices[3][2] = {
        {" F", " - Full point bye for previous round."},
        {" H", " - Half point bye for previous round."},
        {" Z", " - Zero credit for rounds missed."},
    };
    for (int i = 0; i < 3; ++i) {
        s.GotoXY(1, i + 2);
        SetColorRole(app, kLighted);
        s.Write(kChoices[i][0]);
        SetColorRole(app, kNormal);
        s.Write(kChoices[i][1]);
    }
    ShowMessageRow(app, "Late entry.  Pick one.");
    HideCursor(app);
    LateEntryCredit credit = LateEntryCredit::kZero;
    for (bool chosen = false; !chosen;) {
        int k = app.con.ReadKey();
        // Assumed chosen until the default case takes it back, so other keys just wait for the
        // next one.
        chosen = true;
        switch (k) {
            case 'f': case 'F': credit = LateEntryCredit::kFullPointBye; break;
            case 'h': case 'H': credit = LateEntryCredit::kHalfPointBye; break;
            case 'z': case 'Z': credit = LateEntryCredit::kZero; break;
            default: chosen = false; break;
        }
    }
    ShowMessageRow(app, "");
    return credit;
}

}  // namespace brevanto
