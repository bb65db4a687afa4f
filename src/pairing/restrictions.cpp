#include "pairing/restrictions.h"

#include <type_traits>

#include "pairing/engine.h"

namespace brevanto {

std::string_view FamilyName(std::string_view name) {
    std::size_t b = 0;
    while (b < name.size() && (name[b] == ' ' || name[b] == '\t')) ++b;
    std::size_t e = b;
    while (e < name.size() && name[e] != ' ' && name[e] != '\t' && name[e] != ',') ++e;
    return name.substr(b, e - b);
}

bool IsTitle(std::string_view word) {
    return word == "NM" || word == "GM" || word == "IM" || word == "FM" || word == "WNM" ||
           word == "WGM";
}

namespace {

// The answer of the rules as the caller wants it: the rule itself, or
// whether the pair may meet. MayPair, the engine's hot path, gets its bool
// straight from each test, as if the rules were written for it alone.
template <typename R>
constexpr R Verdict(Restriction why) {
    if constexpr (std::is_same_v<R, bool>)
        return why == Restriction::kNone;
    else
        return why;
}

// Every rule that keeps two players apart, in one place.
template <typename R>
R Rules(const Tournament& t, int x, int y) {
    if (x == y || x < 1 || y < 1 || x > t.player_count || y > t.player_count) return Verdict<R>(Restriction::kSamePlayer);
    const PlayerRecord& px = t.P(x);
    const PlayerRecord& py = t.P(y);
    int r = t.rounds_complete;

    // The tests are independent; the cheap ones go first.
    // "" and all blanks both mean no team.
    if (t.team_pairing && px.HasTeam() && px.team_code == py.team_code) return Verdict<R>(Restriction::kSameTeam);

    if (px.kind_code % 10 + py.kind_code % 10 == 3) return Verdict<R>(Restriction::kComputers);

    if (r >= 1) {
        int last = r < kMaxRounds ? r : kMaxRounds;
        for (int k = 1; k <= last; ++k)
            if (px.rounds[k].opponent == y) return Verdict<R>(Restriction::kRepeat);
        long product = static_cast<long>(px.color_preference) * py.color_preference;
        if (product > 300) return Verdict<R>(Restriction::kColourClash);
    }

    if (r == 0) {
        bool club_rule = !t.ignore_clubs && !px.club.Empty();
        if (club_rule && px.club == py.club) return Verdict<R>(Restriction::kSameClub);
        std::string_view fx = FamilyName(px.name.View());
        if (fx == FamilyName(py.name.View()) && !IsTitle(fx)) return Verdict<R>(Restriction::kSameFamily);
    }
    return Verdict<R>(Restriction::kNone);
}

}  // namespace

Restriction Barred(const Tournament& t, int x, int y) { return Rules<Restriction>(t, x, y); }

bool MayPair(const Tournament& t, int x, int y) { return Rules<bool>(t, x, y); }

}  // namespace brevanto
