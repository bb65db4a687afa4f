// libFuzzer target for the player text readers: the seven-line club and
// pre-registration layout and the CSV entry-form export.
//
// The first byte picks the reader (club file, pre-registration file, CSV)
// and the capacity; the rest is the file. Whatever is read must stay inside
// the fields' sizes and the ratings registration takes; a club list read
// and written back must read back the same; the entries imported into a
// fresh tournament must give a valid one. Nothing may crash.
//
// With BREVANTO_FUZZ_SEEDS=<dir> in the environment the target writes a seed
// corpus into <dir> and exits (scripts/fuzz_player_text.sh uses it).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "model/tournament.h"
#include "players/club_list.h"
#include "players/player_text.h"
#include "players/registration.h"

namespace brevanto {
namespace {

void CheckEntries(const PlayerTextRead& read, int capacity) {
    Check(static_cast<int>(read.entries.size()) <= capacity, "more entries than the capacity");
    for (const ClubEntry& e : read.entries) {
        Check(!e.name.empty() && e.name.size() <= 20, "name size");
        Check(e.rating >= -kMaxRating && e.rating <= kMaxRating, "rating range");
        Check(e.uscf_id.size() == 8 && e.fees_memo.size() <= 16 && e.club.size() <= 20, "field sizes");
        Check(e.team_code.size() <= 3, "team code size");
        for (char c : e.name + e.uscf_id + e.fees_memo + e.club + e.team_code)
            Check(static_cast<unsigned char>(c) >= 32 && c != 127, "control character kept");
    }
}

std::unique_ptr<Tournament> Fresh() {
    auto t = std::make_unique<Tournament>();
    SetOptionDefaults(t->options, false);
    ResetTournament(*t, 0);
    return t;
}

void ReadOne(std::uint8_t selector, std::string_view bytes) {
    const int kind = selector % 3;
    const int capacity = kind == 0 ? kClubCapacity : 1 + (selector >> 2) % kMaxPlayers;
    PlayerTextRead read = kind == 2 ? ReadPlayerCsv(bytes, capacity)
                                    : ReadPlayerText(bytes, kind == 0 ? PlayerTextKind::kClubFile
                                                                      : PlayerTextKind::kPreregistration,
                                                     capacity);
    CheckEntries(read, capacity);
    if (read.error != PlayerTextRead::kNone) {
        Check(read.error_at >= 1, "error without its place");
        Check(kind != 2 || read.entries.empty(), "entries of a CSV file with an error");
    }

    if (kind == 0 && read.error == PlayerTextRead::kNone) {
        ClubList list;
        int bad = 0;
        Check(LoadClubEntries(list, bytes, "club.txt", bad), "club list refused what the reader took");
        PlayerTextRead again = ReadPlayerText(WritePlayerText(list.entries, "club.txt", list.utf8),
                                              PlayerTextKind::kClubFile, kClubCapacity);
        Check(again.error == PlayerTextRead::kNone && again.entries.size() == list.entries.size(),
              "written club list not read back");
        for (std::size_t i = 0; i < again.entries.size(); ++i) {
            const ClubEntry &a = list.entries[i], &b = again.entries[i];
            Check(a.rating == b.rating && a.uscf_id == b.uscf_id && a.fees_memo == b.fees_memo,
                  "club list changed on the way back");
        }
    }
    auto t = Fresh();
    ImportEntries(*t, read.entries);
    std::string why;
    Check(CheckInvariants(*t, &why), "imported tournament breaks the invariants");
    for (int a = 1; a <= t->player_count; ++a)
        for (int b = a + 1; b <= t->player_count; ++b) Check(t->P(a).name != t->P(b).name, "two players of one name");
    for (int r = 1; r + 1 <= t->player_count; ++r)
        Check(!t->options.auto_resort || t->P(r).rating >= t->P(r + 1).rating, "import not in rating order");
}

}  // namespace
}  // namespace brevanto

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* dir = brevanto::SeedFolder();
    if (!dir) return 0;
    auto write = [&](const char* name, char selector, const std::string& bytes) {
        brevanto::WriteSeed(dir, name, std::string(1, selector) + bytes);
    };
    const std::string text =
        "Anna Alder\n2100\n12345678\nPaid\nRooks\nROK\nN\n\n"
        "Boris Birch\r\n-1450\r\n87654321\r\n\r\nKnights\r\nKNIGHTS\r\nc\r\n\r\n"
        "Carl\n  unr.\n";
    write("club", 0, text);
    write("prereg", 1, text);
    write("csv", 2,
          "name,rating,id,fees,club,team,computer\r\n\"Alder, Anna\",2100,123,\"5 \"\"paid\"\"\",Rooks,ROK,N\r\n"
          "Birch,-1450,,,,KNI,C\r\n");
    // An entry form's export: synonyms, first and last names, US Chess
    // rating marks, one name with two ids and a repeated id.
    write("csv-form", 2,
          "First Name,Last Name,USCF ID,Rtg,Member_ID\r\nJohn,Smith,12345678,1700/P5,\r\n"
          "John,Smith,23456789,1500*,\r\nJon,Smith,12345678,1700P12,\r\nAna,N\xC3\xBA\xC3\xB1" "ez,,unr.,\r\n");
    std::exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    brevanto::ReadOne(data[0], std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    return 0;
}
