#include "pairing/restrictions.h"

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

Restriction Barred(const Tournament& t, int x, int y) {
    if (x == y || x < 1 || y < 1 || x > t.player_count || y > t.player_count) return Restriction::kSamePlayer;
    const PlayerRecord& px = t.P(x);
    const PlayerRecord& py = t.P(y);
    int r = t.rounds_complete;

    // The tests are independent; the cheap ones go first.
    // "" and all blanks both mean no team.
    if (t.team_pairing && px.HasTeam() && px.team_code == py.team_code) return Restriction::kSameTeam;

    if (px.kind_code % 10 + py.kind_code % 10 == 3) return Restriction::kComputers;

    if (r >= 1) {
        int last = r < kMaxRounds ? r : kMaxRounds;
        for (int k = 1; k <= last; ++k)
            if (px.rounds[k].opponent == y) return Restriction::kRepeat;
        long product = static_cast<long>(px.color_preference) * py.color_preference;
        if (product > 300) return Restriction::kColourClash;
    }

    if (r == 0) {
        bool club_rule = !t.ignore_clubs && !px.club.Empty();
        if (club_rule && px.club == py.club) return Restriction::kSameClub;
        std::string_view fx = FamilyName(px.name.View());
        if (fx == FamilyName(py.name.View()) && !IsTitle(fx)) return Restriction::kSameFamily;
    }
    return Restriction::kNone;
}

bool MayPair(const Tournament& t, int x, int y) { return Barred(t, x, y) == Restriction::kNone; }

}  // namespace brevanto
