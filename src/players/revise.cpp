#include "players/revise.h"

#include <cstdlib>

#include "model/result_codes.h"
#include "model/text.h"
#include "players/registration.h"

namespace brevanto {

const ReviseRowLayout kReviseLayout[kReviseRows + 1] = {
    {"", 0, "", false, ""},
    {"Player name   ", 20, "", true, "Maximum name length is 20."},
    {"Player rating ", 5, "1234567890- unr.", false, "Enter a negative number for estimated ratings."},
    {"USCF I.D.     ", 8, "", false, "Maximum length is 8."},
    {"Fees/Memo     ", 16, "", true, "Maximum length is 16."},
    {"Club name     ", 20, "", true, "Maximum length is 20."},
    {"Team code     ", 3, "", false, "Enter a code of up to 3 digits or letters."},
    {"Comp flag     ", 1, "cCyYnN", false, "C=Computer, Y=Will play computers, N=Will not play computers."},
    {"              ", 0, "", false, "  "},
    {"Opponents     ", 3, "1234567890- ", false, "Enter opponent rank, or \"-\" in case of a bye."},
    {"Colors        ", 1, "BbWw-", false, "W = White     B = Black     \"-\" = Bye."},
    {"Result        ", 1, "WwDdLl&$", false,
     "L = 0   D = \xAB   W = 1    Blitz: Ctl-D = 1\xAB (&)   Ctl-W = 2 ($)"},
    {"Forfeited     ", 1, "YyNn", false, "Press \"Y\" if result was forfeit, \"N\" if not."},
};

namespace {

bool Pending(const RoundEntry& e) { return e.result_code == ' ' || e.result_code == '\0'; }

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char FirstUpper(const std::string& s) { return s.empty() ? ' ' : Upper(s[0]); }

// The opponent text as a rank: blanks around it dropped, nothing or "-"
// alone is none (a bye), digits are the rank. Anything else (digits with a
// blank or a "-" among them, as overwriting "  -" with "12" leaves) is not
// an opponent: -1.
int OpponentOf(const std::string& text) {
    std::size_t a = text.find_first_not_of(' ');
    if (a == std::string::npos) return 0;
    std::string_view v = std::string_view(text).substr(a, text.find_last_not_of(' ') - a + 1);
    if (v.find_first_not_of('-') == std::string_view::npos) return 0;
    if (v.find_first_not_of("0123456789") != std::string_view::npos) return -1;
    long rank = 0;
    return ParseNumber(v, rank) && rank <= 9999 ? static_cast<int>(rank) : -1;
}

// The current-round mark of `points`, as results entry sets it for the
// played result of those points.
char RoundMarkOf(int points) {
    const char code = CodeFor(ResultKind::kPlayed, points);
    return code == '\0' ? '0' : MeaningOf(code).round_mark;
}

// The points of the played result typed in the form's result column.
int PointsOf(const std::string& text) { return PlayedPoints(FirstUpper(text)); }

TypedRating RatingOf(const std::string& text) { return ConvertRating(text); }

bool ForfeitTyped(const ReviseTexts& x, int round) { return FirstUpper(x.Round(kReviseForfeited, round)) == 'Y'; }

// The result code of `points` as the form derives it: a forfeit by the
// points, a game by its points, no opponent a bye (or U for nothing).
char ResultCodeOf(int points, bool forfeit, bool has_opponent) {
    return CodeFor(forfeit ? ResultKind::kForfeit : has_opponent ? ResultKind::kPlayed : ResultKind::kBye, points);
}

// Books `points` into a round entry that holds a result: the points, the
// code derived from them, and the current round's mark when it shows one.
void BookRevisedResult(const Tournament& t, PlayerRecord& p, int round, int points, bool forfeit) {
    RoundEntry& e = p.rounds[round];
    e.points = static_cast<std::int16_t>(points);
    e.result_code = ResultCodeOf(points, forfeit, e.opponent > 0);
    // The round under way shows its results by the marks.
    if (round == t.current_round && p.round_mark != ' ' && p.round_mark != '\0') p.round_mark = RoundMarkOf(points);
}

// The last round on the form whose texts are stored.
int LastRevisedRound(const Tournament& t) { return std::min<int>(t.current_round, kMaxRounds); }

}  // namespace

ReviseTexts FillReviseTexts(const Tournament& t, int rank) {
    const PlayerRecord& p = t.P(rank);
    ReviseTexts x;
    x.fields[kReviseName] = p.name.Str();
    if (p.rating == 0)
        x.fields[kReviseRating] = "unr.";
    else
        x.fields[kReviseRating] = (p.EstimatedRating() ? "-" : "") + std::to_string(p.rating);
    x.fields[kReviseUscfId] = p.uscf_id.Str();
    x.fields[kReviseFeesMemo] = p.fees_memo.Empty() ? "    " : p.fees_memo.Str();
    x.fields[kReviseClub] = p.club.Empty() ? "   " : p.club.Str();
    x.fields[kReviseTeamCode] = p.team_code.Empty() ? "   " : p.team_code.Str();
    static const char kFlag[] = "YNC";
    int units = p.kind_code % 10;
    x.fields[kReviseCompFlag] = std::string(1, units <= 2 ? kFlag[units] : ' ');
    for (int r = 1; r <= kMaxRounds; ++r) {
        const RoundEntry& e = p.rounds[r];
        x.Round(kReviseOpponents, r) = e.opponent == 0 ? "  -" : RightAligned(e.opponent, 3);
        x.Round(kReviseColors, r) = e.color == 1 ? "W" : e.color == -1 ? "B" : e.color == 0 ? "-" : " ";
        bool pending = r <= t.current_round && Pending(e);
        const char played = CodeFor(ResultKind::kPlayed, e.points);
        x.Round(kReviseResult, r) = pending ? " " : std::string(1, played == '\0' ? ' ' : played);
        bool forfeit = MeaningOf(e.result_code).kind == ResultKind::kForfeit;
        x.Round(kReviseForfeited, r) = forfeit ? "Y" : "N";
    }
    return x;
}

ReviseRefusal CheckRevision(const Tournament& t, int rank, const ReviseTexts& x) {
    // Names stay unique and present, as registration keeps them.
    const std::string& name = x.fields[kReviseName];
    if (name.find_first_not_of(' ') == std::string::npos) return {"The player needs a name.", kReviseName, 0};
    for (int r = 1; r <= t.player_count; ++r)
        if (r != rank && t.P(r).name == name)
            return {"Duplicate name: rank " + std::to_string(r) + ".", kReviseName, 0};
    if (!RatingOf(x.fields[kReviseRating]).valid)
        return {"Invalid rating: at most " + std::to_string(kMaxRating) + ".", kReviseRating, 0};
    for (int r = 1; r <= LastRevisedRound(t); ++r) {
        const std::string round = std::to_string(r);
        int o = OpponentOf(x.Round(kReviseOpponents, r));
        if (o < 0) return {"Round " + round + ": enter a rank, or \"-\" for a bye.", kReviseOpponents, r};
        if (o == rank)
            return {"Round " + round + ": a player cannot be his own opponent.", kReviseOpponents, r};
        if (o > t.player_count)
            return {"Round " + round + ": no player has rank " + std::to_string(o) + ".", kReviseOpponents, r};
        bool typed = FirstUpper(x.Round(kReviseResult, r)) != ' ' || FirstUpper(x.Round(kReviseForfeited, r)) == 'Y';
        if (Pending(t.P(rank).rounds[r]) && typed)
            return {"Round " + round + " is pending: enter its result on the results screen.", kReviseResult, r};
    }
    return {};
}

int ApplyRevision(Tournament& t, int rank, const ReviseTexts& x) {
    PlayerRecord& p = t.P(rank);
    if (!(p.name == x.fields[kReviseName])) {
        p.name = x.fields[kReviseName];
        RebuildAlphaOrder(t);
    }
    // Normalised as registration stores it ("   " for none), so that team
    // pairing and the team standings see one code for one team.
    p.team_code = NormalizeTeamCode(x.fields[kReviseTeamCode]);
    p.uscf_id = x.fields[kReviseUscfId];
    const std::string& fees = x.fields[kReviseFeesMemo];
    p.fees_memo = fees == "    " ? std::string() : fees;
    if (x.fields[kReviseClub] != "   ") p.club = x.fields[kReviseClub];

    for (int r = 1; r <= LastRevisedRound(t); ++r) {
        RoundEntry& e = p.rounds[r];
        const bool stays_pending = Pending(e);
        const int points = PointsOf(x.Round(kReviseResult, r));
        const int opponent = OpponentOf(x.Round(kReviseOpponents, r));
        // A corrected opponent brings his rating, which performance ratings
        // and upsets read; an unchanged one keeps the rating of the day.
        if (opponent > 0 && opponent != e.opponent) e.opponent_rating = t.P(opponent).rating;
        e.opponent = static_cast<std::int16_t>(opponent);
        char colour = FirstUpper(x.Round(kReviseColors, r));
        e.color = static_cast<std::int16_t>(colour == 'W' ? 1 : colour == 'B' ? -1 : 0);
        if (stays_pending) continue;  // CheckRevision let no result through
        BookRevisedResult(t, p, r, points, ForfeitTyped(x, r));
    }

    const TypedRating rating = RatingOf(x.fields[kReviseRating]);
    const int magnitude = rating.rating;
    const int units = p.kind_code % 10;
    int flag = units;
    switch (FirstUpper(x.fields[kReviseCompFlag])) {
        case 'Y': flag = kPlaysComputers; break;
        case 'N': flag = kNoComputers; break;
        case 'C': flag = kIsComputer; break;
        default: break;
    }
    p.kind_code = static_cast<std::uint8_t>(flag + (rating.estimated ? kEstimatedRating : 0));
    const bool rating_moved = magnitude != p.rating;
    t.data_saved = 0;
    if (rating_moved && t.options.auto_resort) {
        int to = RatingPlace(t, rank, magnitude);
        if (to != rank) {
            MovePlayer(t, rank, to);
            rank = to;
        }
        RebuildAlphaOrder(t);
    }
    t.P(rank).rating = static_cast<std::int16_t>(magnitude);
    RecomputeScores(t, rank);
    return rank;
}

OpponentEntries CheckOpponentEntries(const Tournament& t, int rank, const ReviseTexts& x) {
    OpponentEntries out;
    const int total = t.double_blitz ? 4 : 2;
    for (int r = 1; r <= LastRevisedRound(t); ++r) {
        const RoundEntry& mine = t.P(rank).rounds[r];
        if (Pending(mine)) continue;  // no result on either side to compare
        const int opponent = OpponentOf(x.Round(kReviseOpponents, r));
        const int points = PointsOf(x.Round(kReviseResult, r));
        const bool forfeit = ForfeitTyped(x, r);
        // Whether the entry of `other` names this player with the result
        // mirrored.
        auto mirrors = [&](int other) {
            const RoundEntry& e = t.P(other).rounds[r];
            return e.opponent == rank && points <= total && e.points == total - points &&
                   e.result_code == ResultCodeOf(total - points, forfeit, true);
        };
        if (opponent != mine.opponent) {
            if (mine.opponent > 0 && t.P(mine.opponent).rounds[r].opponent == rank)
                out.disagreeing.push_back({r, mine.opponent});
            if (opponent > 0 && !mirrors(opponent)) out.disagreeing.push_back({r, opponent});
            continue;
        }
        const bool changed = points != mine.points || ResultCodeOf(points, forfeit, opponent > 0) != mine.result_code;
        if (!changed || opponent <= 0) continue;
        const RoundEntry& theirs = t.P(opponent).rounds[r];
        // A pending entry is filled on the results screen, which keeps the
        // round's counts; points beyond the game's total have no mirror.
        if (theirs.opponent != rank || Pending(theirs) || points > total || mirrors(opponent)) continue;
        out.to_mirror.push_back({r, opponent});
    }
    return out;
}

void MirrorIntoOpponents(Tournament& t, int rank, const ReviseTexts& x, const std::vector<EntryRef>& to_mirror) {
    const int total = t.double_blitz ? 4 : 2;
    for (const EntryRef& entry : to_mirror) {
        const int points = PointsOf(x.Round(kReviseResult, entry.round));
        if (entry.rank < 1 || entry.rank > t.player_count || entry.rank == rank || points > total) continue;
        BookRevisedResult(t, t.P(entry.rank), entry.round, total - points, ForfeitTyped(x, entry.round));
        RecomputeScores(t, entry.rank);
    }
}

std::string RevisionMessage(const std::vector<EntryRef>& disagreeing) {
    std::string message = "Revisions accepted.";
    if (disagreeing.empty()) return message;
    message += " Entries that disagree:";
    for (std::size_t i = 0; i < disagreeing.size(); ++i) {
        std::string item = " round " + std::to_string(disagreeing[i].round) + " rank " +
                           std::to_string(disagreeing[i].rank) + (i + 1 < disagreeing.size() ? "," : ".");
        // The message row is 80 columns: what does not fit ends in "...".
        if (message.size() + item.size() > (i + 1 < disagreeing.size() ? 76u : 80u)) {
            message += " ...";
            break;
        }
        message += item;
    }
    return message;
}

}  // namespace brevanto
