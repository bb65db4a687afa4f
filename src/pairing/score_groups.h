// Score groups: the engine's work area in t.score_groups. Groups are numbered
// 1..kScoreGroupCount (the highest score's group is the highest number);
// positions inside a group from 1.
// Every group holds ranks in pairing order.
#pragma once

#include "model/tournament.h"

namespace brevanto {

inline int GroupSize(const Tournament& t, int g) { return t.score_groups->count[g - 1]; }
inline int Member(const Tournament& t, int g, int pos) { return t.score_groups->member[g - 1][pos]; }

void ClearGroups(Tournament& t);
void AppendMember(Tournament& t, int g, int rank);
// Removes the member at `pos`, closing the gap.
void RemoveMember(Tournament& t, int g, int pos);
// Position of `rank` in group g, 0 when he is not a member.
int FindMember(const Tournament& t, int g, int rank);
// Puts the member at `position` of group g - d into position `slot` of group
// g. With d = 0 the members slot..position-1 move one place down. With d > 0
// the members of g from slot on move one place down, the last member of g
// goes to the head of g - d, and g - d closes its gap; both counts stay.
void MoveIntoSlot(Tournament& t, int g, int slot, int position, int d);
void SwapMembers(Tournament& t, int g, int slot, int position);

// True when at least two members of g may meet.
bool GroupHasPair(const Tournament& t, int g);
// True when g has more than two members, has a pair, and no pair of its
// members other than the one at `pos` may meet.
bool RemovalBreaksGroup(const Tournament& t, int g, int pos);

// Every registered player in pairing order (score after round R, rating,
// rank), [1..player_count].
RankArray BuildPairingOrder(const Tournament& t);

// Twice each player's rating in t.tie_break_values, as a pairing run has
// always left them: the cross table's standings sort breaks ties by those
// values when no standings were computed since.
void NoteRatingsAsTieBreaks(Tournament& t);

// Fills the groups from `order` (BuildPairingOrder's): every player who is
// not withdrawn, not on the bye list and not paired by hand goes to the group
// of his score (plus one point for the upper half of the field in the first
// two rounds of accelerated pairings).
void BuildScoreGroups(Tournament& t, const RankArray& order);

}  // namespace brevanto
