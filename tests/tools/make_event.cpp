// Writes a seeded event as a data file, for the scripts that test and time
// the live pages on a full field:
//   make_event FILE [--players N] [--rounds R] [--paired] [--teams T] [--seed S] [--title TEXT]
// R rounds are paired and played; --paired pairs round R + 1 as well.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "files/data_file.h"
#include "pairing/engine_events.h"
#include "platform/files.h"

int main(int argc, char** argv) {
    using namespace brevanto;
    using namespace brevanto::testing;
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_event FILE [--players N] [--rounds R] [--paired] [--teams T] [--seed S] [--title TEXT]\n");
        return 2;
    }
    EventPlan plan{.players = kMaxPlayers, .seed = 15};
    int rounds = 4;
    bool paired = false;
    std::string title;
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        auto number = [&] { return i + 1 < argc ? std::atoi(argv[++i]) : 0; };
        if (arg == "--players") plan.players = number();
        else if (arg == "--rounds") rounds = number();
        else if (arg == "--teams") plan.teams = number();
        else if (arg == "--seed") plan.seed = static_cast<std::uint64_t>(number());
        else if (arg == "--paired") paired = true;
        else if (arg == "--title" && i + 1 < argc) title = argv[++i];
        else return 2;
    }
    auto t = std::make_unique<Tournament>();
    SetupEvent(*t, plan);
    if (!title.empty()) t->tournament_title = title;
    SplitMix64 rng{plan.seed};
    PlayRounds(*t, rounds, rng);
    if (paired) {
        OpenNextRound(*t);
        PairRound(*t);
        FinishPairedRound(*t);
    }
    return AtomicSave(argv[1], EncodeDataFile(*t)) == SaveResult::kSaved ? 0 : 1;
}
