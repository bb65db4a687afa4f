/*
 * Turns the trace of a finished pairing into readable sentences: a heading, the options in force,
 * the score groups, the byes and the boards. Explain walks the final pairing table rather than the
 * events. For each board it finds the last seat recorded with those players and colours. The
 * seat's cause, an index into the same event list, leads HowMade back to the decision behind it,
 * and ColourReason words who got white. Some facts are read again from the tournament, so
 * rounds_complete must still be the count from before the round being explained.
 */
#include "pairing/explanation.h"

#include <cstdlib>

#include "pairing/restrictions.h"

namespace brevanto {

namespace {

// Group numbers start at 1 and stand one above the score in half points: group 4 holds 3 half
// points and reads "the score group of 1.5 points".
std::string GroupName(int g) { return "the score group of " + PointsWord(g - 1); }

// Takes the sign used in round entries, where white is positive. A ColorPreference has the
// opposite sign, so a caller holding one must turn it round first, as RestrictionText does.
const char* ColourWord(int colour) { return colour > 0 ? "white" : colour < 0 ? "black" : "no colour"; }

// "W B - W": his colours of rounds 1..r, "-" for a round without one.
std::string History(const PlayerRecord& p, int r) {
    std::string h;
    // Stops at kMaxRounds because no round entry exists beyond it. With r = 0 the loop adds
    // nothing and the result is "none".
    for (int k = 1; k <= r && k <= kMaxRounds; ++k) {
        if (!h.empty()) h += ' ';
        int c = p.rounds[k].color;
        h += c > 0 ? 'W' : c < 0 ? 'B' : '-';
    }
    return h.empty() ? "none" : h;
}

// What a colour value means: who he is due and how strongly.
std::string Claim(int value) {
    // The sign is read before abs drops it, and zero must leave first because it names no colour.
    // Thus -60 reads as strongly due white, 40 as due black after two games with white, and 20 as
    // a mild claim to black.
    if (value == 0) return "no colour due";
    std::string colour = value < 0 ? "white" : "black";
    int size = std::abs(value);
    if (size >= 60) return "due " + colour + " strongly (more games with the other colour)";
    if (size == 40) return "due " + colour + " (the other colour in his last two games)";
    return "due " + colour + " (a mild claim)";
}

// The value is handed in from the seat event instead of being read from the player, so the
// sentence shows the claim recorded with that seat even if his ColorPreference has changed since.
std::string ColourLine(const Tournament& t, int rank, int value) {
    const PlayerRecord& p = t.P(rank);
    return PlayerLabel(t, rank) + ": colours so far " + History(p, t.rounds_complete) + "; " + Claim(value) + ".";
}

// The sentence saying why white went where it did.
std::string ColourReason(const Tournament& t, const TraceEvent& seat) {
    // In a seat event a is the player with white and b the one with black, whichever of them is
    // the upper player. The kUpperWhite bit is what tells that.
    const int w = seat.a, b = seat.b;
    const std::string white = PlayerLabel(t, w), black = PlayerLabel(t, b);
    // Has to come first: the engine sets every ColorPreference to 0 for double blitz, so the
    // recorded rule would otherwise be worded as if it had decided something.
    if (t.double_blitz) return "Double blitz: the pair plays both colours, so colour decided nothing.";
    const bool upper_white = (seat.detail & kUpperWhite) != 0;
    // This flag overrides the recorded rule, so it is tested ahead of the switch. The player named
    // is the upper one of the pair.
    if (seat.detail & kByeColourRule)
        return PlayerLabel(t, upper_white ? w : b) +
               " had a bye in round 1, so he takes the colour the other is not due.";
    switch (static_cast<ColourRule>(seat.reason)) {
        case ColourRule::kCoinToss:
            return std::string("First round: white alternates from game to game starting from the coin toss; in this "
                               "game the higher player of the pair, ") +
                   (upper_white ? white : black) + ", has " + (upper_white ? "white." : "black.");
        case ColourRule::kUpperNeutral:
        case ColourRule::kLowerNeutral: {
            // The claim belongs to whoever has a nonzero preference. With pref_a = 0 and pref_b =
            // 20 it is the black player, who "is due black" and has black. If both are 0, value
            // ends as 0 and the sentence falls back on the upper player.
            int claimed = seat.pref_a != 0 ? w : b;
            int value = seat.pref_a != 0 ? seat.pref_a : seat.pref_b;
            if (value == 0)
                return "Neither is due a colour, so the higher player of the pair, " + (upper_white ? white : black) +
                       ", has " + (upper_white ? "white." : "black.");
            return PlayerLabel(t, claimed) + " is " + (value < 0 ? "due white" : "due black") +
                   " and the other is due neither colour, so he has " + (claimed == w ? "white." : "black.");
        }
        case ColourRule::kOpposite: return white + " is due white and " + black + " is due black: each has his colour.";
        case ColourRule::kBothWhite:
        case ColourRule::kBothBlack: {
            const bool due_white = seat.reason == static_cast<std::uint8_t>(ColourRule::kBothWhite);
            const PlayerRecord& pw = t.P(w);
            const PlayerRecord& pb = t.P(b);
            // Both want the same colour, so the winner is simply the one who holds it: the white
            // player when both are due white, the black player when both are due black.
            int winner = due_white ? w : b;
            const PlayerRecord& pwin = due_white ? pw : pb;
            const PlayerRecord& plose = due_white ? pb : pw;
            // The event doesn't hold which tie-break decided, so it is worked out again in the
            // order score, rating, place. The score comes from score_after_round for the last
            // completed round, so points added since don't alter the answer.
            std::string why = pwin.score_after_round[t.rounds_complete] != plose.score_after_round[t.rounds_complete] ||
                                      t.rounds_complete == 0
                                  ? "the higher score"
                                  : pwin.rating != plose.rating ? "the higher rating" : "the higher place in the pair";
            return std::string("Both are equally due ") + (due_white ? "white" : "black") + "; " +
                   PlayerLabel(t, winner) + " has it by " + why + ".";
        }
        case ColourRule::kWeakerClaim:
            // Both preferences share a sign here, so testing white's is enough. With -60 against
            // -40 the white player has the stronger claim to white; with 20 against 40 the black
            // player has the stronger claim to black.
            if (seat.pref_a < 0)
                return "Both are due white; " + white + " more strongly, so he has it.";
            return "Both are due black; " + black + " more strongly, so he has it.";
    }
    // A reason without a case gives an empty string, which Explain still adds to the board as a
    // line.
    return "";
}

// Words the outcome of the engine's Float search. That search may hold one candidate in store
// while it looks on: either one due the same colour, or a deferred one whose removal would break
// up his own group. The pick says whether the stored or a later player was taken; e.c is the one
// taken in either case.
std::string FloatPickText(const Tournament& t, const TraceEvent& e) {
    const std::string c = PlayerLabel(t, e.c);
    const std::string limit = std::to_string(e.limit);
    switch (static_cast<FloatPick>(e.reason)) {
        case FloatPick::kFirstGood:
            return c + " is the first player below who may meet him with compatible colours and whose group can "
                       "still be paired without " + c + ".";
        // The float search stops only when the rating difference exceeds the limit, so with a
        // limit of 200 a difference of exactly 200 still counts as within it and 201 does not. A
        // colour transposition is stricter and needs a difference below the limit.
        case FloatPick::kLaterGood:
            return "The first player below who may meet him is due the same colour; " + c +
                   ", rated within " + limit + " of that player, is not, and was taken instead.";
        case FloatPick::kStoredNextFar:
            return c + " is the first player below who may meet him, though they are due the same colour; the next "
                       "one is rated more than " + limit + " away, so " + c + " was kept.";
        case FloatPick::kStoredGroupEnd:
            return c + " is the first player below who may meet him, though they are due the same colour; nobody "
                       "else in " + GroupName(e.g2) + " suited better.";
        case FloatPick::kAfterDeferred:
            return "The first player below who may meet him was needed to pair his own group; " + c +
                   " is the next who may meet him, with compatible colours.";
        // A deferred candidate is held past the end of his own group and seated only once the
        // lowest group with members has been searched, hence the remark about lower groups.
        case FloatPick::kDeferredLowest:
            return c + " is the only kind of opponent left below: taking him leaves his group with nobody able to "
                       "meet, but no lower group has anybody better.";
    }
    return "";
}

// The sentences saying how the board with `cause` came about.
std::vector<std::string> HowMade(const Tournament& t, const PairingTrace& trace, const TraceEvent& seat) {
    std::vector<std::string> lines;
    // A cause that is no index into the events means no decision is known for the seat; the board
    // then gets no sentences on how it was made.
    if (seat.cause < 0 || seat.cause >= static_cast<int>(trace.events.size())) return lines;
    const TraceEvent& e = trace.events[static_cast<std::size_t>(seat.cause)];
    // All three labels can be built before the kind is known, because PlayerLabel turns an unused
    // rank of 0 into "nobody" instead of looking it up.
    const std::string a = PlayerLabel(t, e.a), b = PlayerLabel(t, e.b), c = PlayerLabel(t, e.c);
    const std::string limit = std::to_string(e.limit);
    switch (e.kind) {
        case TraceKind::kPairKept: {
            lines.push_back("In " + GroupName(e.g) + ", " + a + " of the upper half meets " + b +
                            ", his opponent in the split of the group.");
            // Were their colours in conflict? The colour step just before says so.
            for (int k = seat.cause - 1; k >= 0; --k) {
                const TraceEvent& before = trace.events[static_cast<std::size_t>(k)];
                // A seat closes the decisions of an earlier pair, so going back past it would pick
                // up a colour step that has nothing to do with this one.
                if (before.kind == TraceKind::kSeat) break;
                if (before.a != e.a) continue;
                // before.value is the distance between this player's rating and that of the
                // natural opponent. With a limit of 200, an opponent rated 1800 and a candidate
                // rated 1600, the distance is 200, which is not below the limit, so the exchange
                // was refused.
                if (before.kind == TraceKind::kTranspositionRefused)
                    lines.push_back("Both are due the same colour. " + PlayerLabel(t, before.c) +
                                    ", the first lower player who could take " + b +
                                    "'s place with compatible colours, is rated " + std::to_string(before.value) +
                                    " away from " + b + ", not below the limit of " + limit +
                                    ", so no transposition was made: one of them gets the colour he was not due.");
                if (before.kind == TraceKind::kNoTransposition)
                    lines.push_back("Both are due the same colour, but nobody lower in the group could meet " + a +
                                    " with compatible colours: one of them gets the colour he was not due.");
                break;
            }
            break;
        }
        case TraceKind::kTransposition:
            lines.push_back("In " + GroupName(e.g) + ", " + a + " and his opponent in the split, " + b +
                            ", are due the same colour.");
            // The engine sets detail to 1 for the one exchange that crosses the halves: the top
            // player's opponent trades places with the last of the upper half. In a group of eight
            // those are members 5 and 4. Otherwise c came from further down the lower half.
            if (e.detail == 1)
                lines.push_back("Colour transposition: " + c + ", the last of the upper half, and " + b +
                                " exchanged places; " + c + " is rated " + std::to_string(e.value) + " away from " + b +
                                ", below the limit of " + limit + ".");
            else
                lines.push_back("Colour transposition: " + c + " took " + b + "'s place; he is rated " +
                                std::to_string(e.value) + " away from " + b + ", below the limit of " + limit + ".");
            break;
        case TraceKind::kRemedy: {
            lines.push_back("In " + GroupName(e.g) + ", " + a + " may not meet his opponent in the split, " + b + ": " +
                            RestrictionText(t, e.restriction, e.a, e.b) + ".");
            // The engine tries the remedies in this order and takes the first that works, so each
            // sentence may state that the earlier ones found nobody.
            switch (static_cast<Remedy>(e.detail)) {
                case Remedy::kLowerHalfTransposition:
                    lines.push_back("Lower-half transposition: " + c + ", the next of the lower half who may meet " + a +
                                    ", took " + b + "'s place.");
                    break;
                case Remedy::kUpperHalfInterchange:
                    lines.push_back("Upper-half interchange: nobody of the lower half was free for him; " + c +
                                    " of the upper half and " + b + " exchanged places.");
                    break;
                // Here e.p was c's opponent before the swap. One decision leads to two seats: c
                // against a goes into the old table entry, and b against p is added as a new
                // board.
                case Remedy::kBoardSwap:
                    lines.push_back("Board swap: nobody in the group was free for him; the board " + c + " - " +
                                    PlayerLabel(t, e.p) + " was taken apart, so " + c + " meets " + a + " and " + b +
                                    " meets " + PlayerLabel(t, e.p) + ".");
                    break;
                case Remedy::kFloatUp:
                    lines.push_back("Float up: nobody in the group could take " + b + "'s place; " + c +
                                    " came up from " + GroupName(e.g2) + ".");
                    break;
            }
            break;
        }
        case TraceKind::kFloat:
            // For a float, detail holds why he had to leave the group and reason holds how his
            // opponent was picked; g2 is the group that opponent came from.
            lines.push_back(a + " floated down from " + GroupName(e.g) + " to " + GroupName(e.g2) + ": " +
                            (e.detail == static_cast<std::uint8_t>(FloatWhy::kOddMember)
                                 ? "he was the odd member of his group."
                                 : "nobody in his group may meet anybody else in it."));
            lines.push_back(FloatPickText(t, e));
            break;
        case TraceKind::kLastResort:
            // The restriction is worked out afresh for this sentence because the engine records
            // kNone whenever a board was taken apart. The recorded one is used further down, where
            // no board was.
            if (e.detail == 1)
                lines.push_back("Last resort: " + a + " floated down from " + GroupName(e.g) +
                                " and nobody below could meet him within the rules.");
            else
                lines.push_back("Last resort: in " + GroupName(e.g) + ", " + a + " may not meet " + b + " (" +
                                RestrictionText(t, Barred(t, e.a, e.b), e.a, e.b) +
                                ") and no exchange in the group or with lower groups helped.");
            // A nonzero c means a made board was split between the two. With c at 0 the pair was
            // seated regardless, and those are the paths on which the engine also sets the pairing
            // note.
            if (e.c != 0)
                lines.push_back("The board " + c + " - " + PlayerLabel(t, e.p) + " was taken apart: " + c +
                                " meets " + a + " and " + b + " meets " + PlayerLabel(t, e.p) + ".");
            else
                lines.push_back("No board could be taken apart for them, so " + a + " meets " + b + " although " +
                                RestrictionText(t, e.restriction, e.a, e.b) + "; the pairing note says so.");
            break;
        default: break;
    }
    return lines;
}

std::string ByeText(const Tournament& t, const TraceEvent& e) {
    const std::string who = PlayerLabel(t, e.a);
    switch (static_cast<ByeReason>(e.reason)) {
        case ByeReason::kRelaxed:
            return "Relaxed bye rule: " + who + " is the lowest player in pairing order who has not had a bye.";
        case ByeReason::kMediumRated:
            return "Medium bye rule: " + who +
                   " is the lowest rated player without a bye in the lowest score group that has one.";
        case ByeReason::kMediumUnrated:
            return "Medium bye rule: his score group has no rated player without a bye, and " + who +
                   " is its lowest unrated player without one (unrated players count until round 5).";
        case ByeReason::kStrictRated:
            return "Strict bye rule: " + who + " is the lowest rated player without a bye in the field.";
        case ByeReason::kStrictFallback:
            return "Strict bye rule: nobody rated is without a bye, so the lowest player of the lowest group, " + who +
                   ", has it.";
        case ByeReason::kAllHadByes:
            return "Everybody still to be paired has had a bye: the byes start again, with the highest rank number, " +
                   who + ".";
        // Comes from the engine's last resort, when a floating player finds no unseated opponent
        // at all, and not from the choice of the odd player before pairing.
        case ByeReason::kNobodyLeft:
            return "Nobody was left to pair with " + who + ", so he has the bye.";
    }
    return "";
}

// "NAME (#RANK, 1.5 points, rated 1800)": as he stood before the round.
std::string Standing(const Tournament& t, int rank) {
    const PlayerRecord& p = t.P(rank);
    // Reads the score after the last completed round rather than the current one, so points gained
    // since stay out. Before round 1 there is no such entry and the score is 0.
    int r = t.rounds_complete;
    int score = r >= 1 && r <= kMaxRounds ? p.score_after_round[r] : 0;
    std::string label = PlayerLabel(t, rank);
    // Drops the label's closing bracket so that score and rating go inside it: "NAME (#3)" becomes
    // "NAME (#3, 1.5 points, rated 1800)". This needs a rank in range, since "nobody" has no
    // bracket; Explain checks both ranks beforehand.
    label.pop_back();
    return label + ", " + PointsWord(score) + ", rated " + std::to_string(p.rating) + ")";
}

// Every value other than 0 and 2 reads as medium.
const char* StrictnessName(int s) { return s == 0 ? "relaxed" : s == 2 ? "strict" : "medium"; }

}  // namespace

// Expects zero or more half points: 3 gives "1.5", 4 gives "2" and 1 gives "0.5".
std::string PointsText(int half_points) {
    std::string s = std::to_string(half_points / 2);
    if (half_points % 2 != 0) s += ".5";
    return s;
}

// Two half points are the one singular case, "1 point"; 0 and 1 give "0 points" and "0.5 points".
std::string PointsWord(int half_points) {
    return PointsText(half_points) + (half_points == 2 ? " point" : " points");
}

// Accepts a rank out of range, which event fields may hold when they are unused. Standing relies
// on the label ending in a bracket.
std::string PlayerLabel(const Tournament& t, int rank) {
    if (rank < 1 || rank > t.player_count) return "nobody";
    return t.P(rank).name.Str() + " (#" + std::to_string(rank) + ")";
}

std::string RestrictionText(const Tournament& t, Restriction why, int x, int y) {
    // Keeps the lookups below within the table; a pair lacking one player is worded as having had
    // no alternative.
    if (x < 1 || y < 1 || x > t.player_count || y > t.player_count) return "nobody else was left";
    const PlayerRecord& px = t.P(x);
    const PlayerRecord& py = t.P(y);
    switch (why) {
        case Restriction::kNone: return "nothing keeps them apart";
        case Restriction::kSamePlayer: return "nobody else was left";
        case Restriction::kSameTeam: return "they are on the same team, " + std::string(px.TeamCodeText());
        case Restriction::kComputers:
            return px.IsComputer() ? "he is a computer and the other does not play computers"
                                   : "the other is a computer and he does not play computers";
        case Restriction::kRepeat:
            // Looks at completed rounds only. The entry for the round just paired may already name
            // y as opponent and would otherwise be reported as an earlier meeting. If no entry
            // names him, the general wording below is used.
            for (int k = 1; k <= t.rounds_complete && k <= kMaxRounds; ++k)
                if (px.rounds[k].opponent == y) return "they met in round " + std::to_string(k);
            return "they have met";
        case Restriction::kColourClash:
            // One preference is enough because both are due the same colour. A negative one means
            // due white, so the sign is turned round for ColourWord.
            return std::string("both are strongly due ") + ColourWord(px.color_preference < 0 ? 1 : -1);
        case Restriction::kSameClub: return "they are in the same club, " + px.club.Str();
        case Restriction::kSameFamily:
            return "they share the family name " + std::string(FamilyName(py.name.View()));
    }
    return "";
}

// Changes neither the tournament nor the trace. A board or bye in the table without a matching
// event is reported as made by hand, so a round paired partly by hand can be explained too.
Explanation Explain(const Tournament& t, const PairingTrace& trace) {
    Explanation x;
    const int r = t.rounds_complete;
    x.heading = "Round " + std::to_string(r + 1);
    if (!t.tournament_title.Empty()) x.heading += " of " + t.tournament_title.Str();
    const Options& o = t.options;
    x.options.push_back("Rating limit for colour exchanges: " + std::to_string(o.rating_limit) + ".");
    x.options.push_back("The odd player's bye: " + PointsWord(o.bye_value) + ", " + StrictnessName(o.bye_strictness) +
                        " strictness.");
    // Team pairing takes precedence: with it on, the club setting is not mentioned.
    std::string style = t.team_pairing ? "team pairing" : t.ignore_clubs ? "regular" : "club sensitive";
    if (t.accelerated_pairing) style += ", accelerated";
    if (t.double_blitz) style += ", double blitz";
    x.options.push_back("Pairing: " + style + ".");
    // The toss matters for the first round alone, where an odd value gives white to the higher
    // player of the first game.
    if (r == 0)
        x.options.push_back(std::string("Coin toss: ") + (t.coin_toss % 2 == 1 ? "the higher" : "the lower") +
                            "-rated player of the first game has white.");

    // The engine notes the groups as soon as they are built, before the bye is chosen and anybody
    // floats. The odd player and those who floated therefore appear in their original group.
    for (const TraceGroup& g : trace.groups) {
        ExplanationBlock block;
        block.title = "Score group of " + PointsWord(g.group - 1);
        for (std::size_t k = 0; k < g.members.size(); ++k) {
            const PlayerRecord& p = t.P(g.members[k]);
            block.lines.push_back(std::to_string(k + 1) + ". " + PlayerLabel(t, g.members[k]) + ", rated " +
                                  std::to_string(p.rating));
        }
        x.groups.push_back(std::move(block));
    }

    // The board each table entry holds at the end is the last one seated there.
    std::vector<const TraceEvent*> last_seat(static_cast<std::size_t>(kPairingCapacity + 1), nullptr);
    // Going forward through the events lets a later seat replace an earlier one. When a board swap
    // rewrites entry 2, the pointer kept for 2 is the swap's. The pointers refer into
    // trace.events, which must stay unchanged while they are used.
    for (const TraceEvent& e : trace.events)
        if (e.kind == TraceKind::kSeat && e.entry >= 1 && e.entry <= kPairingCapacity)
            last_seat[static_cast<std::size_t>(e.entry)] = &e;
    // Searches by players and colours instead of by table position, so boards put in another order
    // are still found. A pair whose colours were exchanged afterwards doesn't match and gives
    // null.
    auto seat_of = [&](int white, int black) -> const TraceEvent* {
        for (const TraceEvent* e : last_seat)
            if (e && e->a == white && e->b == black) return e;
        return nullptr;
    };
    auto engine_bye = [&](int rank) -> const TraceEvent* {
        for (const TraceEvent& e : trace.events)
            if (e.kind == TraceKind::kBye && e.a == rank) return &e;
        return nullptr;
    };

    const int entries = std::min<int>(t.board_count, kPairingCapacity);
    for (int j = 1; j <= entries; ++j) {
        const BoardPairing& bp = t.pairing[j];
        if (bp.white < 1 || bp.white > t.player_count) continue;
        // Must precede the range check on black, which is meant for player ranks and not for the
        // bye marker.
        if (bp.black == kByeMarker) {
            ExplanationBlock block;
            const PlayerRecord& p = t.P(bp.white);
            // The bye's worth is read from the new round's entry, in half points, so byes given by
            // hand show their own value and not the option's. Without an entry for that round it
            // shows as 0.
            int value = r + 1 <= kMaxRounds ? p.rounds[r + 1].points : 0;
            block.title = "Bye";
            block.lines.push_back(PlayerLabel(t, bp.white) + " has a bye worth " + PointsWord(value) + ".");
            if (const TraceEvent* e = engine_bye(bp.white)) {
                block.lines.push_back("The number of players to pair was odd. " + ByeText(t, *e));
            } else {
                block.lines.push_back("It was given by hand.");
            }
            x.byes.push_back(std::move(block));
            continue;
        }
        if (bp.black < 1 || bp.black > t.player_count) continue;
        ExplanationBlock block;
        // Falls back on the position in the table while no board number has been assigned.
        block.title = "Board " + std::to_string(bp.board_number > 0 ? bp.board_number : j);
        block.lines.push_back(Standing(t, bp.white) + " has white against " + Standing(t, bp.black) + ".");
        const TraceEvent* seat = seat_of(bp.white, bp.black);
        if (!seat) {
            block.lines.push_back("Paired by hand.");
        } else {
            for (std::string& line : HowMade(t, trace, *seat)) block.lines.push_back(std::move(line));
            // Before round 1 there are no colours to list, and in double blitz the preferences
            // were cleared, so the two colour lines would say nothing.
            if (!t.double_blitz && r > 0) {
                block.lines.push_back(ColourLine(t, bp.white, seat->pref_a));
                block.lines.push_back(ColourLine(t, bp.black, seat->pref_b));
            }
            block.lines.push_back(ColourReason(t, *seat));
        }
        x.boards.push_back(std::move(block));
    }
    // The engine's notes begin with a blank, which is dropped here: " Unable to maintain Swiss
    // system rules." loses its first character.
    if (!t.pairing_note.empty()) x.note = t.pairing_note.substr(t.pairing_note.find_first_not_of(' '));
    return x;
}

}  // namespace brevanto
