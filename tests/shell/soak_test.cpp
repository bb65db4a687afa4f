// The keystroke soak: seeded random key scripts, plausible enough to get
// deep into every main-menu entry and dialogue (registration with its club
// list and import keys, saves and retrieves, the directory, pairings with
// byes and pairings by hand, results with forfeits, exchanges and
// adjournments, withdrawals and re-entries, revisions, the options menus and
// their reports, every listing to a text file), run through the whole
// program with the tournament checked after every activity. After each
// script every data file it saved, and the recovery file, must read back.
//
// Bounded for the test run: BREVANTO_SOAK_SCRIPTS scripts (default 2000)
// from seed BREVANTO_SOAK_SEED (default 1), stopping early after
// BREVANTO_SOAK_SECONDS (default 45). A long run sets them larger; a failing
// seed is reproduced with BREVANTO_SOAK_SEED=<seed> BREVANTO_SOAK_SCRIPTS=1.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "files/data_file.h"
#include "files/file_fixtures.h"
#include "platform/files.h"
#include "shell/main_menu.h"
#include "shell/recovery.h"
#include "support/scratch_dir.h"
#include "support/test_support.h"

namespace brevanto::testing {
namespace {

long long EnvNumber(const char* name, long long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoll(v) : fallback;
}

// One seeded generator of key scripts: a run of main-menu activities, each
// its key and plausible follow-up keys, with "<Esc>n" after each so that a
// dialogue left open by random keys is closed (at the menu the Escape asks
// to quit and the "n" declines).
class ScriptGenerator {
public:
    explicit ScriptGenerator(unsigned long long seed) : rng_(seed) {}

    std::string Script() {
        saves_ = 0;
        std::string s = "x";
        const int activities = Between(8, 60);
        // Most events start with a field of players.
        if (Chance(85)) s += Registration() + Registration() + "<Esc>n";
        for (int i = 0; i < activities; ++i) s += Activity() + "<Esc>n";
        if (Chance(30)) s += "<Esc>y";  // else the keys run out
        return s;
    }

private:
    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool Chance(int percent) { return Between(1, 100) <= percent; }
    template <class T>
    const T& Pick(const std::vector<T>& v) {
        return v[static_cast<std::size_t>(Between(0, static_cast<int>(v.size()) - 1))];
    }
    // `n` keys drawn from `keys`.
    std::string Keys(const std::vector<std::string>& keys, int lo, int hi) {
        std::string s;
        for (int n = Between(lo, hi); n > 0; --n) s += Pick(keys);
        return s;
    }
    std::string Rank() { return std::to_string(Chance(90) ? Between(1, 12) : Between(0, 999)); }
    std::string Name() {
        static const std::vector<std::string> kNames = {"Anna", "Boris", "Clara", "Dmitri", "Elena",
                                                        "Felix", "Greta", "Hugo", "Ivan", "Jana"};
        std::string n = Pick(kNames);
        if (Chance(50)) n += " " + std::string(1, static_cast<char>('A' + Between(0, 25)));
        return n;
    }
    std::string Rating() {
        switch (Between(0, 5)) {
            case 0: return "unr.";
            case 1: return "-" + std::to_string(Between(800, 2400));
            case 2: return "";
            default: return std::to_string(Between(800, 2700));
        }
    }
    std::string SaveName() { return "sv" + std::to_string(++saves_) + Pick<std::string>({"", ".reg", ".2a", ".dat"}); }
    std::string FileName() {
        return Pick<std::string>({"sv1", "sv2.reg", "sv3.2a", "revised.dat", std::string(kRecoveryFileName),
                                  "missing.dat", "reset", "Reset"});
    }
    std::string Destination() { return Chance(60) ? "T" + Pick<std::string>({"out.txt", "list.txt"}) + "<Enter>" + Pick<std::string>({"", "O", "A"}) : Pick<std::string>({"P", "<Enter>", "<Esc>"}); }

    std::string Registration() {
        std::string s = "<F2>";
        for (int n = Between(1, 6); n > 0; --n) {
            if (Chance(8)) s += Pick<std::string>({"<C-F1>", "<C-F2>"}) + Keys({"club.txt", "<Enter>", "y", "n", "<Esc>", "1", "<Down>"}, 1, 4);
            s += Name() + "<Enter>" + Rating();
            if (Chance(30)) s += Keys({"<Tab>", "<S-Tab>", "<Down>", "<Up>", "<Enter>", "RED", "BLU", "Downtown", "12345678", "N", "C", "<BS>", "<Del>"}, 1, 6);
            s += "<C-End>";
            if (Chance(60)) s += Pick<std::string>({"F", "H", "Z", "z", "<Enter>"});  // a late entry's credit
            if (Chance(10)) s += Keys({"<PgDn>", "<PgUp>"}, 1, 2);
        }
        return s + "<Esc>";
    }
    std::string Pairing() {
        if (Chance(55)) return "<F5>y<Enter>";
        std::string s = "<F5>n";
        s += Keys({"y", "n", "<Enter>"}, 1, 2);
        if (Chance(30)) s += std::to_string(Between(1, 30)) + "<Enter>";
        if (Chance(20)) s += "y" + Rank() + "<Enter>" + std::to_string(Between(1, 20)) + "<Enter><Enter>";
        else s += Pick<std::string>({"n", "<Enter>"});
        // Pairings by hand, then byes by hand: ranks, bye kinds, ends.
        for (int n = Between(0, 3); n > 0; --n) s += Rank() + "<Enter>" + Rank() + "<Enter>";
        s += Pick<std::string>({"<Enter>", "<Esc>"});
        for (int n = Between(0, 3); n > 0; --n) s += Rank() + "<Enter>" + Pick<std::string>({"F", "H", "Z", "x"});
        s += "<Enter>" + Keys({"y", "<Enter>", "n"}, 1, 2);
        // The first round's questions (other keys are ignored later).
        s += Keys({"h", "l", "c", "<Enter>"}, 1, 1) + Keys({"r", "a", "<Enter>"}, 1, 1) +
             Keys({"r", "c", "t", "<Enter>"}, 1, 1) + Keys({"y", "n", "<Enter>"}, 1, 1);
        return s;
    }
    std::string Results() {
        std::string s = "<F8>";
        // Mostly a sweep over the boards first, so rounds get completed.
        if (Chance(70))
            for (int n = Between(3, 12); n > 0; --n) s += Pick<std::string>({"W", "D", "L"}) + "<Down>";
        for (int n = Between(0, 25); n > 0; --n) {
            int k = Between(1, 100);
            if (k <= 45) s += Pick<std::string>({"W", "D", "L", "w", "d", "l"}) + "<Down>";
            else if (k <= 60) s += Pick<std::string>({"<Down>", "<Up>", "<Left>", "<Right>", "<PgDn>", "<PgUp>"});
            else if (k <= 70) s += Pick<std::string>({"<C-W>", "<C-D>"});
            else if (k <= 80) s += "F" + Pick<std::string>({"y", "n", "<Enter>"});
            else if (k <= 88) s += "S";
            else if (k <= 95) s += "A" + Pick<std::string>({"", "<Enter>"});
            else s += "U" + Keys({"1", "2", "0", "W", "D", "L", "<Enter>", "<Down>", "<Esc>"}, 1, 5);
        }
        return s + "<Esc>";
    }
    std::string Withdrawals() {
        std::string s = "<F10>";
        // One player withdrawn and re-entered by turns.
        if (Chance(30)) {
            const std::string rank = std::to_string(Between(1, 4));
            for (int n = Between(1, 4); n > 0; --n) s += (n % 2 ? "W" : "R") + rank + "<Enter>y";
        }
        for (int n = Between(1, 4); n > 0; --n)
            s += Pick<std::string>({"W", "D", "R", "<Enter>"}) + Rank() + "<Enter>" + Pick<std::string>({"y", "<Enter>", "n", "x"});
        return s + "<Esc>";
    }
    std::string Revise() {
        return "<S-F5>" + Rank() + "<Enter>" +
               Keys({"<Tab>", "<S-Tab>", "<Up>", "<Down>", "<Left>", "<Right>", "<Enter>", "A", "W", "D", "L",
                     "F", "y", "n", "1", "2", "0", "9", "<BS>", "<Del>", "<Home>", "<End>"},
                    2, 16) +
               Pick<std::string>({"<C-End>", "<Esc>", "<C-End>y"});
    }
    std::string Options() {
        std::string s = "<S-F6>" + Pick<std::string>({"F", "P", "R", "O", "S", "<Enter>"});
        s += Keys({"F", "P", "R", "O", "S", "A", "G", "H", "U", "C", "M", "Y", "N", "1", "5", "<Enter>", "<Down>",
                   "swiss.pro<Enter>"},
                  1, 6);
        if (Chance(40)) s += Destination();
        return s + "<Esc><Esc>";
    }

    std::string Activity() {
        int k = Between(1, 100);
        if (k <= 14) return Registration();
        if (k <= 26) return Pairing();
        if (k <= 44) return Results();
        if (k <= 50) return "<F3>" + (Chance(85) ? SaveName() : std::string()) + "<Enter>" + Pick<std::string>({"y", "n", ""});
        if (k <= 55)
            return "<F4>" + Pick<std::string>({"n", "n", "y<Esc>"}) + Keys({"<Home>", "<F6>"}, 0, 2) + FileName() + "<Enter>";
        if (k <= 57) return "<F6>" + Pick<std::string>({"<Enter>", "*.*<Enter>", "*.dat<Enter>", "sv*<Enter>"}) + "x";
        if (k <= 60) return "<F7>" + Keys({"<PgDn>", "<PgUp>", "x"}, 0, 3) + "<Esc>";
        if (k <= 65) return "<F9>" + Keys({"I", "T", "<Enter>", "S", "M", "C", "K", "B", "P", "A", "<Esc>"}, 1, 3) + Keys({"<PgDn>", "<PgUp>"}, 0, 2) + "<Esc>";
        if (k <= 71) return Withdrawals();
        if (k <= 76) return Revise();
        if (k <= 81) return Options();
        if (k <= 83) return "<F1>" + Keys({"<PgDn>", "<PgUp>", "x", "<Enter>"}, 0, 4) + "<Esc>";
        if (k <= 90) {
            std::string s = Pick<std::string>({"<S-F7>", "<S-F8>", "<S-F9>"}) + Destination();
            return s + Keys({"I", "T", "<Enter>", "S", "M", "C"}, 0, 2);
        }
        if (k <= 92) return "<S-F1>";
        if (k <= 97) return Keys({"<Up>", "<Down>"}, 1, 4) + "<Enter>";
        return Keys({"x", ";", "<Home>", "<Ins>", "<End>"}, 1, 2);
    }

    std::mt19937_64 rng_;
    int saves_ = 0;
};

// A data file that reads in with the two sides of two games disagreeing, as
// a revision by hand may leave them, for the scripts to retrieve.
std::string RevisedFile() {
    auto t = MidRoundTournament();
    t->P(4).rounds[1].opponent = 2;  // round 1: 4 met 8, says he met 2
    t->P(1).rounds[3].opponent = 4;  // the current round's board says 1 - 3
    return EncodeDataFile(*t);
}

struct Outcome {
    bool ok = true;
    std::string why;
    long keys = 0;
};

// Runs one script in a fresh folder and checks it: no broken tournament
// after any activity, and every data file it saved reads back.
Outcome RunOne(const std::string& script, const std::string& revised) {
    Outcome out;
    std::string error;
    auto events = ParseKeyScript(script, &error);
    if (!events) return {false, "generator made a bad script: " + error, 0};
    out.keys = static_cast<long>(events->size());
    ScratchDir dir;
    {
        std::ofstream(std::string("revised.dat"), std::ios::binary) << revised;
    }
    Harness h(script);
    h.app.recovery_path = kRecoveryFileName;
    h.app.check_invariants = true;
    try {
        h.RunProgramToEnd();
    } catch (const std::exception& e) {
        return {false, e.what(), out.keys};
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("sv", 0) != 0 && name != kRecoveryFileName) continue;
        std::string bytes;
        if (!ReadFileBytes(entry.path().string(), kMaxDataFileBytes, bytes))
            return {false, name + " cannot be read", out.keys};
        auto back = NewTournament();
        ReadReport r = DecodeDataFile(bytes, *back);
        if (r.status != ReadStatus::kOk) return {false, name + ": " + ReadErrorMessage(r.status), out.keys};
    }
    return out;
}

TEST(Soak, RandomKeyScriptsNeverBreakTheTournamentOrItsFiles) {
    const long long scripts = EnvNumber("BREVANTO_SOAK_SCRIPTS", 2000);
    const unsigned long long first = static_cast<unsigned long long>(EnvNumber("BREVANTO_SOAK_SEED", 1));
    const auto limit = std::chrono::seconds(EnvNumber("BREVANTO_SOAK_SECONDS", 45));
    const auto start = std::chrono::steady_clock::now();
    const std::string revised = RevisedFile();
    long long run = 0, keys = 0, failures = 0;
    for (unsigned long long seed = first; run < scripts; ++seed, ++run) {
        if (std::chrono::steady_clock::now() - start > limit) break;
        ScriptGenerator gen(seed);
        const std::string script = gen.Script();
        Outcome o = RunOne(script, revised);
        keys += o.keys;
        if (!o.ok) {
            ++failures;
            ADD_FAILURE() << "seed " << seed << ": " << o.why << "\n  script: " << script;
            if (failures >= 5) break;
        }
    }
    std::printf("soak: %lld scripts, %lld keys, %lld failures (seeds %llu..%llu)\n", run, keys, failures, first,
                first + static_cast<unsigned long long>(run) - 1);
    EXPECT_GT(run, 0);
}

}  // namespace
}  // namespace brevanto::testing
