// libFuzzer target for the rating report's event file reader.
//
// Each input is read as the event file of a two-section event. Every
// problem must name a line of the input; every value taken must have the
// form its label asks for; the per-section labels may only name the data
// files given. The whole report is then built over a small finished section
// (the event's texts folded, fitted and checked): whatever passes must hold
// only printable ASCII that fits its field. Nothing may crash.
//
// With BREVANTO_FUZZ_SEEDS=<dir> in the environment the target writes a seed
// corpus into <dir> and exits (scripts/fuzz_event_file.sh uses it).
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "rating/event_file.h"
#include "rating/report.h"

namespace brevanto {
namespace {

const std::vector<std::string> kFiles = {"open.5c", "u1800 b.4c"};

bool Digits(const std::string& s, std::size_t n) {
    return s.size() == n && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Two players who met in the one round, with ids, title and time control.
std::unique_ptr<Tournament> Section() {
    auto t = std::make_unique<Tournament>();
    SetOptionDefaults(t->options, false);
    ResetTournament(*t, 0);
    t->tournament_title = "Open";
    t->time_controls = "G/60 d5";
    for (const char* name : {"Able, Ann", "Baker, Bo"}) {
        auto p = NewPlayerRecord();
        p->name = name;
        p->rating = 1500;
        p->uscf_id = name[0] == 'A' ? "12345678" : "12345679";
        AppendPlayer(*t, std::move(p));
    }
    t->P(1).rounds[1] = {2, 1500, 0, 1, 2, 'W'};
    t->P(2).rounds[1] = {1, 1500, 0, -1, 0, 'L'};
    t->current_round = t->rounds_complete = 1;
    for (int p = 1; p <= 2; ++p) RecomputeScores(*t, p);
    return t;
}

}  // namespace
}  // namespace brevanto

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* dir = brevanto::SeedFolder();
    if (!dir) return 0;
    using namespace brevanto;
    auto write = [&](const char* name, const std::string& bytes) { WriteSeed(dir, name, bytes); };
    write("template", EventFileTemplate());
    write("filled",
          "# club event\r\n"
          "Event name = Winter Open\r\n"
          "Affiliate = A1234567\r\n"
          "Chief TD = 20000001\r\n"
          "Assistant chief TD = 20000002\r\n"
          "Other TDs = 20000003, 20000004\r\n"
          "City = S\xC3\xA3o Paulo\r\n"
          "State = il\r\n"
          "ZIP = 62701\r\n"
          "First day = 2026-01-10\r\n"
          "Last day = 2026-01-11\r\n"
          "Scholastic = j\r\n"
          "Section u1800 b.4c = Under 1800\r\n"
          "Time control open.5c = 40/120, SD/30 d5\r\n");
    write("bad", "Affiliate = 1234567\nColour = red\nno equals\nCity = A\ncity = B\nFirst day = 2026-02-30\n");
    std::exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace brevanto;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const EventFile ev = ReadEventFile(bytes, kFiles);
    const long lines = static_cast<long>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    for (const std::string& p : ev.problems) {
        Check(p.rfind("line ", 0) == 0, "a problem that names no line");
        const long line = std::strtol(p.c_str() + 5, nullptr, 10);
        Check(line >= 1 && line <= lines, "a problem naming a line the file does not have");
    }
    Check(ev.affiliate.empty() || (ev.affiliate[0] == 'A' && Digits(ev.affiliate.substr(1), 7)), "an affiliate taken malformed");
    Check(ev.chief_td.empty() || Digits(ev.chief_td, 8), "a chief director's id taken malformed");
    Check(ev.assistant_td.empty() || Digits(ev.assistant_td, 8), "an assistant's id taken malformed");
    for (const std::string& id : ev.other_tds) Check(Digits(id, 8), "another director's id taken malformed");
    Check(ev.state.empty() || (ev.state.size() == 2 && std::isupper(static_cast<unsigned char>(ev.state[0])) &&
                               std::isupper(static_cast<unsigned char>(ev.state[1]))),
          "a state taken malformed");
    Check(std::string("NSPJ").find(ev.scholastic) != std::string::npos, "a scholastic level out of its set");
    for (const auto* m : {&ev.section_names, &ev.time_controls})
        for (const auto& [file, value] : *m)
            Check(std::find(kFiles.begin(), kFiles.end(), file) != kFiles.end() && !value.empty(),
                  "a section label taken for no data file");

    auto open = Section();
    auto reserve = Section();
    RatingReportInput in{{{kFiles[0], open.get()}, {kFiles[1], reserve.get()}}, ev, {2026, 2, 1}, "BREVANTO 0.9.0"};
    const RatingReport rep = BuildRatingReport(in);
    Check(rep.problems.size() >= ev.problems.size(), "a problem of the event file lost");
    Check(rep.problems.empty() == !rep.tables.empty(), "tables with problems, or none without");
    for (const DbfTable& table : rep.tables)
        for (const auto& record : table.records) {
            Check(record.size() == table.fields.size(), "a record of the wrong length");
            for (std::size_t i = 0; i < record.size(); ++i) {
                Check(record[i].size() <= static_cast<std::size_t>(table.fields[i].width), "a value wider than its field");
                for (char c : record[i]) Check(c >= 0x20 && c < 0x7F, "a value that is not printable ASCII");
            }
        }
    return 0;
}
