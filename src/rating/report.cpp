/*
 * Builds the three tables of a US Chess rating report from the event file and one tournament per
 * section, and words the summary shown afterwards. BuildRatingReport checks the event, then each
 * section with its players and rounds, and collects problems and warnings as it goes. Section
 * records and player rows are held back until everything has been checked; one problem is enough
 * to return without tables or summary, while warnings never block. Each round becomes one cell per
 * player, or two in a double-blitz event, and a game is accepted only when both players' entries
 * agree.
 */
#include "rating/report.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>

#include "model/result_codes.h"
#include "platform/cp437.h"
#include "rating/ascii_text.h"
#include "rating/time_control.h"

namespace brevanto {

namespace {

// Completes the messages about a player's data, so it must read on after "in" or "it in".
constexpr const char* kRevise = "revise player data (Shift-F5)";

// The form of the tables' eight-character date fields: 14 March 2026 is "20260314". IsoDate below
// gives the dashed form used in messages, which is how the event file writes dates.
std::string Date8(const CivilDate& d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", d.year, d.month, d.day);
    return buf;
}

std::string IsoDate(const CivilDate& d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buf;
}

bool IsPlayed(char code) { return MeaningOf(code).kind == ResultKind::kPlayed; }
bool IsPending(char code) { return MeaningOf(code).kind == ResultKind::kPending; }

// The report's letter of one game's share of a round (half points 0 to 2)
// of a result of that kind, from the result-code table: the code that
// gives the share, and its letter.
char GameLetter(ResultKind kind, int half_points) { return MeaningOf(CodeFor(kind, half_points)).uscf; }
char PlayedLetter(int half_points) { return GameLetter(ResultKind::kPlayed, half_points); }

// The player listed first on the board of round r between a and b (see the
// header): the same answer from either side.
int FirstListed(const Tournament& t, int a, int b, int r) {
    // Working from the lower and higher rank, not from a and b as passed, is what makes the answer
    // the same for both players.
    const int lo = std::min(a, b), hi = std::max(a, b);
    const RoundEntry& el = t.P(lo).rounds[r];
    const RoundEntry& eh = t.P(hi).rounds[r];
    // A positive colour means White. One recorded colour on either side is enough; the lower
    // rank's entry is asked first.
    if (el.color != 0) return el.color > 0 ? lo : hi;
    if (eh.color != 0) return eh.color > 0 ? hi : lo;
    // The boards in t.pairing are consulted for the current round only; an earlier round without
    // colours falls through to the lower rank.
    if (r == t.current_round) {
        for (int board = 1; board <= t.board_count; ++board) {
            const BoardPairing& bp = t.pairing[board];
            if (bp.white == lo && bp.black == hi) return lo;
            if (bp.white == hi && bp.black == lo) return hi;
        }
    }
    return lo;
}

std::string Utf8(std::string_view cp437) { return Cp437ToUtf8(cp437); }

// The name a section goes by in messages before its own name is settled.
std::string SectionLabel(int number, const std::string& file) {
    return "section " + std::to_string(number) + " (" + file + ")";
}

std::string PlayerLabel(const Tournament& t, int rank) {
    return "player " + Utf8(t.P(rank).name.View()) + " (pair " + std::to_string(rank) + ")";
}

// PlayerCells adds one cell per round, two in double blitz, even where it reports a problem, so a
// cell's position always tells its round.
struct Cells {
    std::vector<std::string> cells;
    int games = 0;     // played cells
    int byes = 0;      // bye cells with points
    int forfeits = 0;  // forfeit cells
};

// The cells of one player's rounds 1..R; a problem when the two sides of a
// game disagree (reported once, from the lower pairing number's side when
// both entries name each other).
Cells PlayerCells(const Tournament& t, int p, int R, const std::string& where,
                  std::vector<std::string>& problems) {
    Cells out;
    const bool blitz = t.double_blitz != 0;
    // Points are counted in half points: 2 for a single game won, 4 for both games of a
    // double-blitz round.
    const int full = blitz ? 4 : 2;
    const PlayerRecord& pr = t.P(p);
    for (int r = 1; r <= R; ++r) {
        const RoundEntry& e = pr.rounds[r];
        const std::string round = "round " + std::to_string(r);
        // Tested first, because a pending result is not a played one and would otherwise be
        // handled below as a bye or forfeit.
        if (IsPending(e.result_code)) {
            problems.push_back(where + ", " + PlayerLabel(t, p) + ": " + round +
                               " has no result: enter it on the results screen (F8) or in " + kRevise);
            out.cells.insert(out.cells.end(), blitz ? 2 : 1, "");
            continue;
        }
        if (!IsPlayed(e.result_code)) {
            const ResultKind kind = MeaningOf(e.result_code).kind;
            const int points = std::clamp<int>(e.points, 0, full);
            // In double blitz the first cell takes as much as one game can give and the second the
            // rest: 3 half points become 2 and 1, and 1 becomes 1 and 0.
            const int first = blitz ? std::min(points, 2) : points;
            std::vector<char> letters{GameLetter(kind, first)};
            if (blitz) letters.push_back(GameLetter(kind, points - first));
            // Forfeits are counted by kind, whatever their points. Of the other results each
            // letter but 'U' counts as a bye. The "0" after the letter stands where a game has its
            // opponent's number.
            for (char letter : letters) {
                if (kind == ResultKind::kForfeit)
                    ++out.forfeits;
                else if (letter != 'U')
                    ++out.byes;
                out.cells.push_back(std::string(1, letter) + "0");
            }
            continue;
        }
        const int o = e.opponent;
        // Must come before the opponent's record is fetched, since `o` is used as a rank there.
        if (o < 1 || o > t.player_count || o == p) {
            problems.push_back(where + ", " + PlayerLabel(t, p) + ": " + round +
                               " is a game without an opponent: give the opponent or the bye in " + kRevise);
            out.cells.insert(out.cells.end(), blitz ? 2 : 1, "");
            continue;
        }
        const RoundEntry& oe = t.P(o).rounds[r];
        const bool names_back = oe.opponent == p;
        // The two scores must share out the whole round, 2 + 0 or 1 + 1 in a single game, and the
        // colours must be opposite. In double blitz colours are not compared, because each player
        // gets one cell with White and one with Black.
        const bool agree = names_back && IsPlayed(oe.result_code) && e.points + oe.points == full &&
                           (blitz || (e.color != 0 && oe.color == -e.color));
        if (!agree) {
            // When both entries name each other the same fault is met from both sides, so only the
            // lower rank reports it. When the opponent names somebody else, this is the only side
            // from which this pairing is seen, so it is reported regardless of rank.
            if (!names_back || p < o)
                problems.push_back(where + ", " + PlayerLabel(t, p) + ": " + round + " against " +
                                   PlayerLabel(t, o) +
                                   " is recorded differently on the two sides (opponent, result or colour): "
                                   "correct it in " + kRevise);
            out.cells.insert(out.cells.end(), blitz ? 2 : 1, "");
            continue;
        }
        // Counted once from each player's side; BuildRatingReport halves the section's sum.
        out.games += blitz ? 2 : 1;
        if (!blitz) {
            // Letter, opponent's pair number, own colour: a game with White against pair 12 ends
            // in "12W". The agreement test has already ruled out a missing colour, so anything not
            // positive is Black.
            out.cells.push_back(PlayedLetter(e.points) + std::to_string(o) + (e.color > 0 ? "W" : "B"));
            continue;
        }
        // Only the round's total is stored, so the split into two games is a convention, and both
        // players must derive it from the same entry. With 3 half points for the player listed
        // first, he gets 2 and 1 and the opponent 2 - 2 = 0 and 2 - 1 = 1, which adds up to the
        // opponent's own total of 1.
        const int f = FirstListed(t, p, o, r);
        const int first_points = t.P(f).rounds[r].points;
        const int g1 = std::min(first_points, 2), g2 = first_points - g1;
        // The player listed first has White in the first game and Black in the second; the
        // opponent's cells mirror that.
        if (f == p) {
            out.cells.push_back(PlayedLetter(g1) + std::to_string(o) + "W");
            out.cells.push_back(PlayedLetter(g2) + std::to_string(o) + "B");
        } else {
            out.cells.push_back(PlayedLetter(2 - g1) + std::to_string(o) + "B");
            out.cells.push_back(PlayedLetter(2 - g2) + std::to_string(o) + "W");
        }
    }
    return out;
}

// A text of the event file or a data file in ASCII that fits `width`; a
// problem naming `what` otherwise.
std::string FittedText(const std::optional<std::string>& folded, std::string_view typed, int width,
                       const std::string& what, const std::string& advice, std::vector<std::string>& problems) {
    // An empty return always comes with a problem here unless the text itself was empty, so a
    // refused text never reaches a table. `typed` serves the message only.
    if (!folded) {
        problems.push_back(what + " " + Quoted(typed) + " has a character with no plain letter: " + advice);
        return {};
    }
    // The folded length is what counts, because folding can lengthen a text: "æ" takes two
    // characters.
    if (static_cast<int>(folded->size()) > width) {
        problems.push_back(what + " " + Quoted(*folded) + " is " + std::to_string(folded->size()) +
                           " characters long, more than the report's " + std::to_string(width) + ": " + advice);
        return {};
    }
    return *folded;
}

// Holds a section's values as table text between the checking loop and the writing of
// TSEXPORT.DBF, which starts only once no problem is left.
struct SectionRecord {
    std::string name, system, time_control, rounds, last_pair;
};

bool AllDigits8(std::string_view s) {
    return s.size() == 8 &&
           std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// Two digits keep the names uniform: round 3 is D_RND03, round 12 is D_RND12.
std::string RoundFieldName(int r) {
    return std::string("D_RND") + (r < 10 ? "0" : "") + std::to_string(r);
}

}  // namespace

// Goes on after each problem, so the director sees the faults of the event, the sections and the
// players in one run instead of one at a time.
RatingReport BuildRatingReport(const RatingReportInput& in) {
    RatingReport rep;
    std::vector<std::string>& problems = rep.problems;
    const EventFile& ev = in.event;
    for (const std::string& p : ev.problems) problems.push_back("event file " + p);

    // The event.
    if (in.sections.empty()) problems.push_back("no section: name at least one data file");
    if (static_cast<int>(in.sections.size()) > kMaxReportSections)
        problems.push_back("more than " + std::to_string(kMaxReportSections) + " sections: send the event in parts");
    // A value that was given but refused is empty here as well, so such a field produces two
    // messages: the one naming its line and this one.
    if (ev.affiliate.empty())
        problems.push_back("event file: no Affiliate: write Affiliate = A and seven digits, as US Chess gave it");
    if (ev.chief_td.empty())
        problems.push_back("event file: no Chief TD: write Chief TD = his eight-digit US Chess id");
    if (!ev.first_day) problems.push_back("event file: no First day: write First day = YYYY-MM-DD");
    if (!ev.last_day) problems.push_back("event file: no Last day: write Last day = YYYY-MM-DD");
    if (ev.first_day && ev.last_day && *ev.last_day < *ev.first_day)
        problems.push_back("event file: Last day " + IsoDate(*ev.last_day) + " is before First day " +
                           IsoDate(*ev.first_day) + ": correct one of them");
    // A day not given is skipped, having been reported above; a last day equal to today is
    // accepted.
    for (const auto& [label, day] : {std::pair{"First day", ev.first_day}, std::pair{"Last day", ev.last_day}})
        if (day && in.today < *day)
            problems.push_back(std::string("event file: ") + label + " " + IsoDate(*day) + " is after today (" +
                               IsoDate(in.today) + "): a report is sent once the event is over");

    std::string event_name;
    {
        // `typed` is the text for messages and `folded` the one for the table. The event file's
        // text may be UTF-8 or code page 437, hence FoldTypedText; a data file's title is folded
        // directly as code page 437.
        std::string typed = ev.event_name;
        std::optional<std::string> folded;
        if (!typed.empty()) {
            folded = FoldTypedText(typed);
        } else if (!in.sections.empty() && in.sections[0].t) {
            const Tournament& t0 = *in.sections[0].t;
            typed = Utf8(t0.tournament_title.View());
            folded = FoldToAscii(t0.tournament_title.View());
        }
        // Tested before FittedText, because `folded` can still be unset here and would be reported
        // as a character without a plain letter.
        if (typed.empty())
            problems.push_back("event file: no Event name, and the first section's data file has no title: "
                               "write Event name = ...");
        else
            event_name = FittedText(folded, typed, 35, "the event name", "write a shorter Event name = ... in the event file",
                                    problems);
    }
    // An empty value means not given and passes without a problem; only a text that was written
    // has to fold and fit.
    auto event_text = [&](const std::string& value, int width, const char* label) {
        if (value.empty()) return std::string();
        return FittedText(FoldTypedText(value), value, width, std::string("event file: ") + label,
                          std::string("write a shorter ") + label + " = ...", problems);
    };
    const std::string city = event_text(ev.city, 21, "City");
    const std::string zip = event_text(ev.zip, 10, "ZIP");
    const std::string country = ev.country.empty() ? "USA" : event_text(ev.country, 21, "Country");
    std::string other_tds;
    for (const std::string& id : ev.other_tds) other_tds += (other_tds.empty() ? "" : ",") + id;
    // Each id takes eight characters and all but the first a comma: 28 directors need 251
    // characters and fit, 29 need 260 and do not.
    if (other_tds.size() > 255)
        problems.push_back("event file: Other TDs take " + std::to_string(other_tds.size()) +
                           " characters, more than the report's 255: name fewer directors");
    if (ev.city.empty() || ev.state.empty())
        rep.warnings.push_back("the event file gives no City or State: US Chess lists the event where it was held");

    // The sections.
    int max_rounds = 0;
    std::vector<SectionRecord> sections;
    std::vector<std::vector<std::vector<std::string>>> players;  // per section, per player: fields then cells
    for (std::size_t s = 0; s < in.sections.size(); ++s) {
        const ReportSection& sec = in.sections[s];
        const Tournament& t = *sec.t;
        const int number = static_cast<int>(s) + 1;
        // Opens each message about the section. It starts as "section 1 (open.5c)" and becomes
        // "section 1 Open (open.5c)" below once the name has passed its checks.
        std::string where = SectionLabel(number, sec.file);
        SectionRecord rec;
        RatingSectionSummary sum;

        // Its name.
        if (auto it = ev.section_names.find(sec.file); it != ev.section_names.end()) {
            // The event file's name goes before the data file's title, and the title before the
            // data file's base name. The advice differs because in the second case there is no
            // line yet to shorten.
            rec.name = FittedText(FoldTypedText(it->second), it->second, 30, where + ": the section name",
                                  "write a shorter Section " + sec.file + " = ... in the event file", problems);
        } else {
            const std::string_view title = t.tournament_title.Empty() ? t.file_base_name.View() : t.tournament_title.View();
            rec.name = FittedText(FoldToAscii(title), Utf8(title), 30, where + ": the section name",
                                  "write Section " + sec.file + " = ... in the event file", problems);
        }
        if (!rec.name.empty()) where = "section " + std::to_string(number) + " " + rec.name + " (" + sec.file + ")";

        // Its time control and rating system.
        std::string tc_text;
        // Remembered only so that a message about an unreadable control can say which of the two
        // files it came from.
        bool from_event = false;
        if (auto it = ev.time_controls.find(sec.file); it != ev.time_controls.end())
            tc_text = it->second, from_event = true;
        else
            tc_text = std::string(TrimBlanks(Utf8(t.time_controls.View())));
        const std::string fix = "write Time control " + sec.file + " = ... in the event file (" +
                                kTimeControlSpelling + ")";
        // The order of this chain matters: `tc` stays in scope in the later branches, and the test
        // for an unreadable control must come before *tc is used. A rating system of 0 means the
        // control is not ratable.
        if (tc_text.empty()) {
            problems.push_back(where + ": no time control in the data file: " + fix);
        } else if (std::optional<TimeControl> tc = ParseTimeControl(tc_text); !tc) {
            problems.push_back(where + ": the time control " + Quoted(tc_text) +
                               (from_event ? " of the event file" : " of the data file") + " cannot be read: " + fix);
        } else if (char system = RatingSystem(*tc); system == 0) {
            problems.push_back(where + ": the time control " + SpellTimeControl(*tc) +
                               " is not ratable (under 5 minutes in all, or a quick control whose first "
                               "period is under 5 minutes)");
        } else {
            // The table gets the control as SpellTimeControl writes it, not as it was typed, so
            // the width is measured on that spelling.
            rec.time_control = SpellTimeControl(*tc);
            rec.system = std::string(1, system);
            if (rec.time_control.size() > 40)
                problems.push_back(where + ": the time control " + rec.time_control +
                                   " is longer than the report's 40 characters");
        }

        // Its rounds.
        const int R = t.rounds_complete;
        // A double-blitz round is reported as two: 5 completed rounds give 10 cells a player.
        const int reported = R * (t.double_blitz ? 2 : 1);
        if (t.player_count == 0) problems.push_back(where + ": no players");
        if (t.player_count > kMaxReportPlayers)
            problems.push_back(where + ": more than " + std::to_string(kMaxReportPlayers) + " players");
        // Only completed rounds are reported, so an open round would be left out without a word if
        // it were not refused here.
        if (t.current_round > t.rounds_complete)
            problems.push_back(where + ": round " + std::to_string(t.current_round) +
                               " is still open: enter its results (F8), leave the results screen and save the file");
        if (t.adjourned_count > 0)
            problems.push_back(where + ": " + std::to_string(t.adjourned_count) +
                               " adjourned game(s) not finished: enter their results (F8, U) and save the file");
        if (R == 0) problems.push_back(where + ": no round is complete: there is nothing to rate");
        if (reported > kMaxReportRounds)
            problems.push_back(where + ": " + std::to_string(reported) + " rounds to report, more than the " +
                               std::to_string(kMaxReportRounds) + " a report holds");
        // The widest section decides how many round columns the detail table gets for the whole
        // event.
        max_rounds = std::max(max_rounds, std::min(reported, kMaxReportRounds));
        rec.rounds = std::to_string(reported);
        rec.last_pair = std::to_string(t.player_count);

        // Its players.
        std::map<std::string, int> ids;
        // Kept in pair number order, because the rows are written to the detail table as they
        // stand here.
        std::vector<std::vector<std::string>> rows;
        for (int p = 1; p <= t.player_count; ++p) {
            const PlayerRecord& pr = t.P(p);
            const std::string who = where + ", " + PlayerLabel(t, p);
            // Duplicate ids are looked for within the section only, since `ids` starts empty for
            // each one; the same player may appear in two sections. The first holder stays in the
            // map, so a third holder is also reported against him.
            const std::string id(TrimBlanks(pr.uscf_id.View()));
            if (id.empty()) {
                problems.push_back(who + ": no US Chess id: type his eight-digit id in " + kRevise);
            } else if (!AllDigits8(id)) {
                problems.push_back(who + ": the US Chess id " + Quoted(Utf8(id)) + " is not eight digits: correct it in " +
                                   kRevise);
            } else if (auto [first, fresh] = ids.emplace(id, p); !fresh) {
                problems.push_back(who + ": the US Chess id " + id + " is also " + PlayerLabel(t, first->second) +
                                   "'s: correct one of them in " + kRevise);
            }
            // Stays empty when the name is refused; the recorded problem keeps such a row out of
            // the report.
            std::string name;
            if (std::optional<ReportName> rn = ReportPlayerName(pr.name.View()); !rn) {
                problems.push_back(who + ": the name has a character with no plain letter: retype it in " + kRevise);
            } else if (rn->text.size() > 30) {
                problems.push_back(who + ": the name " + rn->text + " is longer than the report's 30 characters: "
                                   "shorten it in " + kRevise);
            } else {
                name = rn->text;
                if (!rn->has_comma)
                    rep.warnings.push_back(who + ": the name has no comma, so it is written as it stands (" + name +
                                           "); US Chess expects LAST, FIRST");
            }
            // A player without a rating keeps an empty cell and is no problem.
            std::string rating;
            if (pr.HasRating()) {
                rating = std::to_string(pr.rating);
                if (rating.size() > 4)
                    problems.push_back(who + ": the rating " + rating + " does not fit the report's 4 digits: "
                                       "correct it in " + kRevise);
            }
            // Capped at kMaxRounds so that no round beyond a player's stored entries is read.
            Cells cells = PlayerCells(t, p, std::min(R, kMaxRounds), where, problems);
            if (cells.games == 0 && R > 0) rep.warnings.push_back(who + ": played no game");
            sum.games += cells.games;
            sum.byes += cells.byes;
            sum.forfeits += cells.forfeits;
            // The seven values follow the order of the fixed TDEXPORT.DBF fields below: event id,
            // section, pair number, member id, name, state, rating. Event id and state are left
            // blank. The round cells come directly after them.
            std::vector<std::string> row = {"", std::to_string(number), std::to_string(p), id, name, "", rating};
            row.insert(row.end(), cells.cells.begin(), cells.cells.end());
            rows.push_back(std::move(row));
        }
        sum.name = rec.name;
        // A 0 here means the time control was refused, so it lives only until the summary is
        // cleared below.
        sum.rating_system = rec.system.empty() ? 0 : rec.system[0];
        sum.time_control = rec.time_control;
        sum.rounds = reported;
        sum.players = t.player_count;
        sum.games /= 2;  // each game is in both players' cells
        rep.summary.push_back(sum);
        sections.push_back(rec);
        players.push_back(std::move(rows));
    }
    // Everything after this point relies on it: both dates are present, texts fit their fields,
    // and each game agrees on its two sides. Warnings stay in the report either way.
    if (!problems.empty()) {
        rep.summary.clear();
        return rep;
    }

    const std::string begin = Date8(*ev.first_day), end = Date8(*ev.last_day);
    DbfTable head{"THEXPORT.DBF",
                  {{"H_FORMAT", 5},   {"H_PROGRAM", 10},  {"H_EVENT_ID", 12}, {"H_NAME", 35},
                   {"H_TOT_SECT", 2}, {"H_BEG_DATE", 8},  {"H_END_DATE", 8},  {"H_AFF_ID", 8},
                   {"H_CITY", 21},    {"H_STATE", 2},     {"H_ZIPCODE", 10},  {"H_COUNTRY", 21},
                   {"H_SENDCROS", 1}, {"H_CTD_ID", 8},    {"H_ATD_ID", 8},    {"H_OTHER_TD", 255}},
                  {}};
    // Values are matched to the fields by position, so a field added above needs its value at the
    // same place here. The program name is cut to its ten characters, without a message.
    head.records.push_back({"2C", in.program.substr(0, 10), "", event_name, std::to_string(in.sections.size()), begin,
                            end, ev.affiliate, city, ev.state, zip, country, "N", ev.chief_td, ev.assistant_td,
                            other_tds});

    DbfTable sect{"TSEXPORT.DBF",
                  {{"S_EVENT_ID", 12}, {"S_SEC_NUM", 2},  {"S_SEC_NAME", 30}, {"S_R_SYSTEM", 1},
                   {"S_TIMECTL", 40},  {"S_CTD_ID", 8},   {"S_ATD_ID", 8},    {"S_TRN_TYPE", 1},
                   {"S_TOT_RNDS", 2},  {"S_LST_PAIR", 4}, {"S_BEG_DATE", 8},  {"S_END_DATE", 8},
                   {"S_SCH_LVL", 1},   {"S_GR_PRIX", 1},  {"S_GP_PTS", 3},    {"S_FIDE", 1}},
                  {}};
    for (std::size_t s = 0; s < sections.size(); ++s) {
        const SectionRecord& rec = sections[s];
        // Directors, dates and scholastic level are given once for the event and repeated for each
        // section; name, rating system, time control, rounds and last pair number are its own.
        sect.records.push_back({"", std::to_string(s + 1), rec.name, rec.system, rec.time_control, ev.chief_td,
                                ev.assistant_td, "S", rec.rounds, rec.last_pair, begin, end,
                                std::string(1, ev.scholastic), "N", "0", "N"});
    }

    DbfTable detail{"TDEXPORT.DBF",
                    {{"D_EVENT_ID", 12}, {"D_SEC_NUM", 2}, {"D_PAIR_NUM", 4}, {"D_MEM_ID", 8},
                     {"D_NAME", 30},     {"D_STATE", 2},   {"D_RATING", 4}},
                    {}};
    // Taken before the round columns are added, so it counts only the seven leading fields.
    const std::size_t fixed = detail.fields.size();
    for (int r = 1; r <= max_rounds; ++r) detail.fields.push_back({RoundFieldName(r), 7});
    for (std::vector<std::vector<std::string>>& rows : players) {
        for (std::vector<std::string>& row : rows) {
            // Sections with fewer rounds are filled up to the widest one: with 5 round columns, a
            // player from a 4-round section gets "U0" as his fifth cell. Existing cells are not
            // touched.
            row.resize(fixed + static_cast<std::size_t>(max_rounds), "U0");
            detail.records.push_back(std::move(row));
        }
    }
    // Moved in the order header, sections, details; the local tables are empty afterwards.
    rep.tables = {std::move(head), std::move(sect), std::move(detail)};
    return rep;
}

// Meant for a report that was built: after a problem the summary list is empty and only the first
// line, which says the tables were written, would come out.
std::string ReportSummary(const RatingReport& report, const std::string& folder) {
    std::string out = "Rating report written to " + folder + ": THEXPORT.DBF, TSEXPORT.DBF, TDEXPORT.DBF\n";
    for (std::size_t s = 0; s < report.summary.size(); ++s) {
        const RatingSectionSummary& sum = report.summary[s];
        char line[160];
        // The checks above limit the name to 30 characters and the time control to 40, so the line
        // fits the 160-character buffer; snprintf would cut a longer one rather than overrun it.
        std::snprintf(line, sizeof line, "%2zu %-30s %c %s\n", s + 1, sum.name.c_str(), sum.rating_system,
                      sum.time_control.c_str());
        out += line;
        std::snprintf(line, sizeof line, "   %d rounds, %d players, %d games, %d byes, %d forfeits\n", sum.rounds,
                      sum.players, sum.games, sum.byes, sum.forfeits);
        out += line;
    }
    return out;
}

}  // namespace brevanto
