/*
 * Copies the filled score groups into the recorder, so later moves between groups leave the record
 * unchanged.
 */
#include "pairing/trace.h"

#include "pairing/score_groups.h"

namespace brevanto {

void PairingTrace::NoteGroups(const Tournament& t) {
    groups.clear();
    for (int g = kScoreGroupCount; g >= 1; --g) {
        int n = GroupSize(t, g);
        // Empty groups are skipped, so an index into groups is not a group number.
        if (n == 0) continue;
        TraceGroup group;
        group.group = g;
        for (int pos = 1; pos <= n; ++pos) group.members.push_back(static_cast<std::int16_t>(Member(t, g, pos)));
        groups.push_back(std::move(group));
    }
}

}  // namespace brevanto
