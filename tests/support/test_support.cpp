/*
 * Builds the state a test runs on and turns what the program drew into text to compare. A harness
 * parses its key script into a key source, the console reads from that source, and the app ties
 * the console to the tournament, printer, clock and random generator. A scratch directory changes
 * the working directory of the whole process, so relative file names resolve there until it is
 * destroyed.
 */
#include "support/test_support.h"

#include <stdlib.h>

#include <sstream>
#include <stdexcept>

#include "shell/main_menu.h"
#include "support/scratch_dir.h"

namespace brevanto::testing {

namespace {

std::vector<ScriptEvent> Parse(const std::string& script) {
    std::string error;
    auto events = ParseKeyScript(script, &error);
    if (!events) throw std::invalid_argument(error);
    return *events;
}

}  // namespace

std::unique_ptr<Tournament> NewTournament() {
    auto t = std::make_unique<Tournament>();
    SetOptionDefaults(t->options, false);
    ResetTournament(*t, 0);
    return t;
}

// Members are built in declaration order, so keys_ exists before con_ takes it, and con_ before
// app does.
Harness::Harness(const std::string& script, unsigned long long seed)
    : tournament(NewTournament()),
      rng(seed),
      keys_(std::make_unique<ScriptKeySource>(Parse(script))),
      con_(std::make_unique<Console>(*keys_)),
      app{*tournament, *con_, printer, clock, rng} {}

void Harness::SetKeys(const std::string& script) {
    keys_->Replace(Parse(script));
}

std::vector<std::string> Harness::RunProgramToEnd() {
    try {
        RunProgram(app);
    } catch (const KeysExhausted&) {
    }
    // Reached whether the program returned or the keys ran out, so the last screen is handed over
    // in both cases.
    keys_->Finish(con_->screen());
    return keys_->snapshots();
}

int AddPlayer(Tournament& t, const std::string& name, int rating, const std::string& team,
              const std::string& club) {
    auto p = NewPlayerRecord();
    p->name = name;
    p->rating = static_cast<std::int16_t>(rating);
    p->uscf_id = "        ";
    p->team_code = team;
    p->club = club;
    p->result_in = 1;
    int rank = AppendPlayer(t, std::move(p));
    RebuildAlphaOrder(t);
    return rank;
}

std::string DiffScreens(const std::string& expected, const std::string& actual) {
    if (expected == actual) return "";
    std::istringstream e(expected), a(actual);
    std::string le, la;
    int row = 1;
    while (true) {
        bool he = static_cast<bool>(std::getline(e, le));
        bool ha = static_cast<bool>(std::getline(a, la));
        if (!he && !ha) break;
        if (le != la) {
            std::size_t col = 0;
            while (col < le.size() && col < la.size() && le[col] == la[col]) ++col;
            std::ostringstream out;
            out << "row " << row << " differs at byte " << col + 1 << "\n  expected: |" << le
                << "|\n  actual:   |" << la << "|";
            return out.str();
        }
        ++row;
        if (!he || !ha) break;
    }
    // Reached when no compared row differed, as with "a" against "a\n": getline drops the line
    // end.
    return "screens differ";
}

ScratchDir::ScratchDir() : old_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "brevanto-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern then holds the real name.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch directory");
    dir_ = pattern;
    std::filesystem::current_path(dir_);
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    // The error_code overloads keep a failed cleanup from throwing out of the destructor.
    std::filesystem::current_path(old_, ec);
    std::filesystem::remove_all(dir_, ec);
}

}  // namespace brevanto::testing
