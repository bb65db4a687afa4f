#include "players/roster.h"

#include <algorithm>
#include <string>

#include "ui/toolkit.h"

namespace brevanto {

namespace {

// Left column of each of the three roster columns.
constexpr int kRosterColumn[3] = {1, 27, 52};
constexpr int kRosterRows = 11;

}  // namespace

int RosterPageInRange(int player_count, int page) {
    int last = std::max(1, (player_count + kRosterPageSize - 1) / kRosterPageSize);
    return std::clamp(page, 1, last);
}

int ShowRoster(App& app, int page) {
    const Tournament& t = app.t;
    Screen& s = app.scr();
    SetWindow(app, kListArea);
    SetColorRole(app, kHeader);
    s.ClearWindow();
    page = RosterPageInRange(t.player_count, page);
    int first = (page - 1) * kRosterPageSize + 1;
    int last = std::min<int>(t.player_count, page * kRosterPageSize);
    for (int i = first; i <= last; ++i) {
        int k = i - first;  // 0-based entry of the page
        int rank = t.alpha_order[i];
        s.GotoXY(kRosterColumn[k / kRosterRows], k % kRosterRows + 1);
        // Rank (three places), a blank and the name: 24 characters at most,
        // so the last column ends at column 75.
        s.Write(RightAligned(rank, 3) + " " + t.P(rank).name.Str());
    }
    SetColorRole(app, kNormal);
    SetWindow(app, kFullScreen);
    return page;
}

void ShowRosterTitle(App& app) {
    SetWindow(app, kFullScreen);
    SetColorRole(app, kHeader);
    app.scr().GotoXY(21, 3);
    app.scr().Write("   Player Roster  --  PgUp/PgDown   ");
    SetColorRole(app, kNormal);
}

RankAnswer AskRank(App& app, std::string_view question, std::string_view allowed, int& roster_page) {
    AskOnDialogueLine(app, question);
    int first = 0;
    while (first == 0) {
        int k = app.con.ReadKey();
        if (k == Ext(key::kPgUp) || k == Ext(key::kPgDn)) {
            roster_page = ShowRoster(app, roster_page + (k == Ext(key::kPgDn) ? 1 : -1));
            SetWindow(app, kDialogueLine);
            SetColorRole(app, kNormal);
            app.scr().GotoXY(static_cast<int>(question.size()) + 1, 1);
        } else if (!IsExtended(k) && (k == key::kEnter || k == key::kEscape || (k >= 32 && k <= 126))) {
            // Other control keys cannot start an answer.
            first = k;
        }
    }
    std::string text(1, static_cast<char>(first));
    bool cancelled = false;
    LineEditor(app, text, cancelled, false, 4, allowed, "");
    if (cancelled) return {RankAnswer::kCancelled, 0};
    long rank = 0;
    if (!ParseNumber(text, rank)) return {RankAnswer::kNotNumber, 0};
    // At most four characters: the number fits, and one out of range (or
    // negative, from a minus sign typed first) is the caller's to refuse.
    return {RankAnswer::kNumber, static_cast<int>(rank)};
}

}  // namespace brevanto
