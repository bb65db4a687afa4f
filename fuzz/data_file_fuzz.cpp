// libFuzzer target for the tournament data file reader.
//
// Each input is read twice: as a whole file, and as a list of byte changes
// (offset low, offset high, value) made to a valid file of a small event in
// the middle of a round, which reaches the checks deep inside the records.
// Whatever the reader accepts must satisfy the tournament's invariants,
// survive another save and retrieve byte for byte, and play on: its current
// round completed, the next round paired and all its results entered, with
// the invariants holding after each step and the result saved and read
// back. Nothing may crash.
//
// With BREVANTO_FUZZ_SEEDS=<dir> in the environment the target writes a seed
// corpus into <dir> and exits (scripts/fuzz_data_file.sh uses it).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "model/tournament.h"
#include "files/data_file.h"
#include "support/play_on.h"

namespace brevanto {
namespace {

void CheckValid(const Tournament& t, const char* what) {
    std::string why;
    if (!CheckInvariants(t, &why)) {
        std::fprintf(stderr, "data_file_fuzz: %s: %s\n", what, why.c_str());
        std::abort();
    }
}

std::unique_ptr<Tournament> Fresh() {
    auto t = std::make_unique<Tournament>();
    SetOptionDefaults(t->options, false);
    ResetTournament(*t, 0);
    return t;
}

void Add(Tournament& t, const char* name, int rating, const char* team) {
    auto p = NewPlayerRecord();
    p->name = name;
    p->rating = static_cast<std::int16_t>(rating);
    p->team_code = team;
    p->uscf_id = "12345678";
    p->result_in = 1;
    AppendPlayer(t, std::move(p));
}

void Game(Tournament& t, int round, int w, int b, char wc, char bc, int wp, int bp) {
    auto set = [&](int x, int y, int color, char code, int points) {
        RoundEntry& e = t.P(x).rounds[round];
        e.opponent = static_cast<std::int16_t>(y);
        e.opponent_rating = t.P(y).rating;
        e.color = static_cast<std::int16_t>(color);
        e.points = static_cast<std::int16_t>(points);
        e.result_code = code;
    };
    set(w, b, 1, wc, wp);
    set(b, w, -1, bc, bp);
}

// Six players, round 1 complete, round 2 paired with a result pending, an
// adjourned game and a bye.
std::string MidRoundFile() {
    auto t = Fresh();
    Add(*t, "Avery", 2200, "RED");
    Add(*t, "Brook", 2100, "BLU");
    Add(*t, "Cole", 1900, "   ");
    Add(*t, "Dale", 1800, "RED");
    Add(*t, "Ellis", 1700, "BLU");
    Add(*t, "Frost", 0, "   ");
    t->P(6).kind_code = kEstimatedRating;
    Game(*t, 1, 1, 4, 'W', 'L', 2, 0);
    Game(*t, 1, 2, 5, 'D', 'D', 1, 1);
    Game(*t, 1, 3, 6, 'L', 'W', 0, 2);
    Game(*t, 2, 1, 2, ' ', ' ', 0, 0);
    Game(*t, 2, 6, 5, ' ', ' ', 0, 0);
    t->P(3).rounds[2] = {0, 0, 0, 0, 2, 'B'};
    t->pairing[1] = {1, 2, 1};
    t->pairing[2] = {6, 5, 2};
    t->pairing[3] = {3, kByeMarker, 0};
    t->board_count = 3;
    t->current_round = 2;
    t->rounds_complete = 1;
    t->pairing_open = 1;
    t->round_complete = 0;
    t->bye_count = 1;
    t->bye_list[1] = 3;
    t->next_bye_slot = 2;
    t->adjourned[1] = {6, 5, 2};
    t->adjourned_count = 1;
    t->tournament_title = "Fuzz Open";
    t->time_controls = "G/60";
    return EncodeDataFile(*t);
}

void ReadOne(std::string_view bytes) {
    auto t = std::make_unique<Tournament>();
    ReadReport report = DecodeDataFile(bytes, *t);
    if (report.status != ReadStatus::kOk) return;
    CheckValid(*t, "accepted file breaks the invariants");
    const std::string once = EncodeDataFile(*t);
    auto again = std::make_unique<Tournament>();
    Check(DecodeDataFile(once, *again).status == ReadStatus::kOk, "saved file not read back");
    Check(EncodeDataFile(*again) == once, "save, retrieve, save differs");
    // Into a tournament in use, as retrieve does.
    auto live = Fresh();
    TakeStoredState(*live, *again);
    CheckValid(*live, "retrieved tournament breaks the invariants");
    (void)ActivePlayers(*live);

    // Played on as the director would.
    Check(testing::CompleteCurrentRound(*live), "the current round cannot be completed");
    CheckValid(*live, "completing the round breaks the invariants");
    if (testing::PairNextRound(*live) == PairingRefusal::kNone) {
        CheckValid(*live, "pairing the next round breaks the invariants");
        Check(testing::CompleteCurrentRound(*live), "the next round cannot be completed");
        CheckValid(*live, "entering the next round breaks the invariants");
    }
    const std::string played = EncodeDataFile(*live);
    auto reread = std::make_unique<Tournament>();
    Check(DecodeDataFile(played, *reread).status == ReadStatus::kOk, "file saved after playing on not read back");
}

const std::string& BaseFile() {
    static const std::string file = MidRoundFile();
    return file;
}

}  // namespace
}  // namespace brevanto

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* dir = brevanto::SeedFolder();
    if (!dir) return 0;
    using namespace brevanto;
    auto write = [&](const char* name, const std::string& bytes) { WriteSeed(dir, name, bytes); };
    write("mid_round", BaseFile());
    write("empty", EncodeDataFile(*Fresh()));
    std::string v0 = BaseFile();  // a current file read without its version
    v0[0] = 7;
    write("no_version", v0);
    {
        // One side of a game revised on its own: the sides disagree.
        auto t = std::make_unique<Tournament>();
        DecodeDataFile(BaseFile(), *t);
        t->P(4).rounds[1].opponent = 2;
        t->P(1).rounds[2].result_code = 'D';
        t->P(1).rounds[2].points = 1;
        write("revised", EncodeDataFile(*t));
    }
    std::string v7 = BaseFile();
    v7[0] = v7[1] = v7[2] = 7;
    write("version7", v7);
    std::exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace brevanto;
    ReadOne(std::string_view(reinterpret_cast<const char*>(data), size));
    std::string poked = BaseFile();
    for (std::size_t i = 0; i + 3 <= size; i += 3) {
        std::size_t at = (data[i] | (data[i + 1] << 8)) % poked.size();
        poked[at] = static_cast<char>(data[i + 2]);
    }
    if (size % 3 == 1) poked.resize(poked.size() - data[size - 1] % 64);  // and cut short
    ReadOne(poked);
    return 0;
}
