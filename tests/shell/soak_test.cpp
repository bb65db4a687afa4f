// The keystroke soak: seeded random key scripts, plausible enough to get
// deep into every main-menu entry and dialogue (registration with its club
// list and import keys, fields that fill the table with late entries typed
// into it, saves and retrieves, the directory, pairings with
// byes and pairings by hand, results with forfeits, exchanges and
// adjournments, withdrawals and re-entries, revisions, the options menus and
// their reports, every listing to a text file), run through the whole
// program with the tournament checked after every activity. After each
// script every data file it saved, and the recovery file, must read back.
//
// Bounded for the test run: BREVANTO_SOAK_SCRIPTS scripts (default 2000)
// from seed BREVANTO_SOAK_SEED (default 1), stopping early after
// BREVANTO_SOAK_SECONDS (default 45) but never before BREVANTO_SOAK_MIN_SCRIPTS
// (default 500) have run, so a slow machine or a sanitizer build cannot pass
// on a handful of scripts: it runs longer instead (and a run that cannot reach
// the floor fails on the test's time limit). A long run sets them larger; a
// failing seed is reproduced with BREVANTO_SOAK_SEED=<seed> BREVANTO_SOAK_SCRIPTS=1.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "files/profile.h"
#include "platform/files.h"
#include "players/player_text.h"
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
        // Most events start with a field of players; some with one that
        // fills the table, or nearly.
        if (Chance(8)) s += FullField() + "<Esc>n";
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
            if (Chance(5)) s += ClubList();
            if (Chance(2)) s += Import();
            s += Name() + "<Enter>" + Rating();
            if (Chance(30)) s += Keys({"<Tab>", "<S-Tab>", "<Down>", "<Up>", "<Enter>", "RED", "BLU", "Downtown", "12345678", "N", "C", "<BS>", "<Del>"}, 1, 6);
            s += "<C-End>";
            if (Chance(60)) s += Pick<std::string>({"F", "H", "Z", "z", "<Enter>"});  // a late entry's credit
            if (Chance(10)) s += Keys({"<PgDn>", "<PgUp>"}, 1, 2);
        }
        return s + "<Esc>";
    }
    // The club list (club.txt is there): moves, players registered from it
    // (the rating confirmed or typed anew), another club file, the way out
    // and the question whether to save a changed list.
    std::string ClubList() {
        std::string s = "<C-F1>";
        for (int n = Between(1, 6); n > 0; --n) {
            int k = Between(1, 100);
            if (k <= 40) s += Keys({"<Down>", "<Up>", "<Left>", "<Right>"}, 1, 3);
            else if (k <= 80) s += "<Enter>" + Pick<std::string>({"y", "<Enter>", "<Esc>", "n" + Rating() + "<Enter>"});
            else if (k <= 90) s += "<End>" + Pick<std::string>({"more.txt", "club.txt", "missing.txt", "bad.txt", ""}) + "<Enter>" + Pick<std::string>({"", "x", "y", "n"});
            else s += Pick<std::string>({"x", "<PgDn>", "1"});
        }
        return s + "<Esc>" + Pick<std::string>({"y", "n"});
    }
    // A large field: an import that fills the table (full.csv) or all but
    // a few places of it (near.txt), the club list and the form filling
    // it, and players typed after that; then often round 1 paired and late
    // entries typed into the full table.
    std::string FullField() {
        std::string s = "<F2><C-F2>y" + Pick<std::string>({"near.txt", "near.txt", "full.csv"}) + "<Enter>x";
        if (Chance(40)) s += "<C-F1>" + Keys({"<Enter>y", "<Enter><Enter>", "<Down>"}, 1, 4) + "<Esc>n";
        for (int n = Between(1, 8); n > 0; --n) s += Name() + "<Enter>" + Rating() + "<C-End>";
        s += "<Esc>";
        if (Chance(60)) {
            s += "<Esc>n<F5>y<Enter><F2>";
            for (int n = Between(1, 6); n > 0; --n)
                s += Name() + "<Enter>" + Rating() + "<C-End>" + Pick<std::string>({"F", "H", "Z"});
            s += "<Esc>";
        }
        return s;
    }
    // The pre-registration import (it resets the event): the warning, the
    // file name, the closing "Press any key".
    std::string Import() {
        if (Chance(30)) return "<C-F2>n";
        return "<C-F2>y" + Pick<std::string>({"pre.txt", "pre.csv", "bad.csv", "missing.txt", ""}) + "<Enter>x";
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
    // The revise form opens on the name; <Down> goes a row down (the four
    // round rows follow the player data), <Tab> a round to the right, and a
    // field takes what its row holds. A refused form stays open until the
    // closing <Esc>.
    std::string ReviseValue(int row) {
        switch (row) {
            case 1: return Name();
            case 2: return Rating();
            case 3: return std::to_string(Between(10000000, 99999999));
            case 4: return Pick<std::string>({"paid", "$20", ""});
            case 5: return Pick<std::string>({"Downtown", "Eastside", ""});
            case 6: return Pick<std::string>({"RED", "BLU", "1", ""});
            case 7: return Pick<std::string>({"Y", "N", "C"});
            case 9: return Chance(20) ? "-" : Rank();
            case 10: return Pick<std::string>({"W", "B", "-"});
            case 11: return Pick<std::string>({"W", "D", "L", "<C-D>", "<C-W>"});
            default: return Pick<std::string>({"Y", "N"});
        }
    }
    std::string Revise() {
        // The rows in the order <Down> and <Enter> walk them, round after.
        static const std::vector<int> kRows = {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12};
        const int rows = static_cast<int>(kRows.size());
        std::string s = "<S-F5>" + Rank() + "<Enter>";
        int at = 0;
        for (int n = Between(1, 3); n > 0; --n) {
            const int row = Pick<int>({1, 2, 2, 3, 4, 5, 6, 7, 9, 9, 10, 11, 11, 11, 12});
            const int to = static_cast<int>(std::find(kRows.begin(), kRows.end(), row) - kRows.begin());
            const int down = (to - at + rows) % rows;
            s += down <= rows / 2 ? Keys({"<Down>"}, down, down) : Keys({"<Up>"}, rows - down, rows - down);
            if (row >= 9) s += Keys({"<Tab>"}, 0, 4);
            if (Chance(30)) s += "<Home>" + Keys({"<Del>"}, 1, 5);
            s += ReviseValue(row);
            if (Chance(15)) s += Keys({"<BS>", "<Left>", "<Right>", "<Ins>", "<PgDn>", "<PgUp>"}, 1, 3);
            s += "<Enter>";
            at = (to + 1) % rows;
        }
        // An accepted form may ask whether the opponents' entries are to
        // match: y or n answers it (keys the main menu ignores when no
        // question came); after a bare Ctrl-End the next key does.
        return s + Pick<std::string>({"<C-End>y", "<C-End>n", "<C-End>", "<Esc>"});
    }
    std::string ProfileName() { return Pick<std::string>({"swiss.pro", "swiss.pro", "club.pro", "missing.pro", ""}); }
    std::string Number(int lo, int hi) { return Chance(80) ? std::to_string(Between(lo, hi)) : Pick<std::string>({"", "0", "x"}); }
    std::string FormatOption() {
        switch (Between(0, 7)) {
            case 0: return "C" + Keys({"T", "t", "B", "b", "<Down>", "<Up>", "<Enter>"}, 0, 6) + Pick<std::string>({"<C-End>", "<Esc>", "D"});
            case 1: return "F";
            case 2: return "L" + Pick<std::string>({"L", "x"});
            case 3: return "S" + Pick<std::string>({"S", "x"});
            case 4: return "N" + Pick<std::string>({"N", "x"});
            case 5: return "R" + Pick<std::string>({"R", "x"});
            case 6: return "P" + Pick<std::string>({"P", "x", "<Esc>"}) + "<Home>" + Keys({"<Del>"}, 3, 3) + Number(0, 120) + "<Enter>";
            default: return "X" + Pick<std::string>({"P", "A", "S", "<Esc>"});
        }
    }
    std::string PairingOption() {
        switch (Between(0, 3)) {
            case 0: return "B" + Pick<std::string>({"B", "x"});
            case 1: return "L" + Number(0, 9999) + "<Enter>";
            case 2: return "S" + Pick<std::string>({"S", "M", "R", "<Esc>"});
            default: return "T" + Pick<std::string>({"T", "x"});
        }
    }
    // The report letters, each with its destination and questions.
    std::string ReportOption() {
        const std::string letter = Pick<std::string>({"A", "G", "G", "H", "U", "C", "M", "P"});
        if (letter == "H")
            return "H" + Pick<std::string>({"Spring Open", ""}) + "<Enter>" + Pick<std::string>({"G/60", ""}) + "<Enter>";
        std::string s = letter + Destination();
        if (letter == "G") {
            const bool all = Chance(50);
            s += all ? "A" : Pick<std::string>({"I", "<Enter>"}) + Rank() + "<Enter>";
            s += Number(0, 14) + "<Enter>" + Pick<std::string>({"y", "n"});
        }
        return s + Keys({"<PgDn>", "<PgUp>", "x"}, 0, 3);
    }
    std::string Options() {
        std::string s = "<S-F6>";
        switch (Between(0, 5)) {
            case 0: s += "F" + FormatOption(); break;
            case 1: s += "P" + PairingOption(); break;
            case 2: s += "R" + ReportOption(); break;
            case 3: s += "O" + ProfileName() + "<Enter>"; break;
            case 4: s += "S" + ProfileName() + "<Enter>" + Pick<std::string>({"y", "n"}); break;
            default: s += Pick<std::string>({"<Esc>", "x"}); break;
        }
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

// The files the dialogues read: a club list (with a name the generator also
// registers), a second one, one with a bad rating, pre-registration files in
// both layouts (two of them fields that fill the table, or nearly), and an
// options profile.
struct DialogueFiles {
    std::vector<std::pair<std::string, std::string>> files;
};
DialogueFiles MakeDialogueFiles() {
    auto entries = [](std::initializer_list<std::pair<const char*, int>> players, const char* club) {
        std::vector<PlayerTextEntry> v;
        for (const auto& [name, rating] : players) {
            PlayerTextEntry e;
            e.name = name;
            e.rating = rating;
            e.club = club;
            v.push_back(e);
        }
        return WritePlayerText(v, club);
    };
    DialogueFiles f;
    f.files.push_back({"club.txt", entries({{"Anna", 2000}, {"Karl", 1850}, {"Lena", 0}, {"Mark", -1400},
                                            {"Nina", 2300}, {"Otto", 1200}, {"Pia", 1700}, {"Quinn", 1990}},
                                           "club.txt")});
    f.files.push_back({"more.txt", entries({{"Rolf", 1600}, {"Sara", 1500}, {"Boris", 1900}}, "more.txt")});
    f.files.push_back({"bad.txt", "Tom\n1500\n\n\n\n\n\nUte\nabc\n\n\n\n\n\n"});
    f.files.push_back({"pre.txt", entries({{"Vera", 2100}, {"Walt", 1750}, {"Xena", 0}, {"Yuri", 1650},
                                           {"Zoe", 1550}, {"Vera", 2100}},
                                          "")});
    f.files.push_back({"pre.csv", "name,rating,club,team\r\nAmy,1800,Eastside,RED\r\n\"Bo, Jr.\",unr.,,BLU\r\n"
                                  "Cy,-1500,Downtown,RED\r\nDee,2050,,\r\n"});
    // An options profile to retrieve: pages of 30 lines, extra spacing.
    ProfileSettings profile;
    SetOptionDefaults(profile.options, false);
    profile.options.page_eject = 1;
    profile.options.lines_per_page = 30;
    profile.options.body_lines = 25;
    profile.options.extra_spacing = 1;
    profile.title = "Club Swiss";
    f.files.push_back({"club.pro", EncodeProfile(profile)});
    f.files.push_back({"bad.csv", "name,rating\r\nEd,1500\r\nFay,high\r\n"});
    // A field that fills the table, and one three places short of it.
    std::string full = "name,rating\r\n";
    for (int i = 1; i <= kMaxPlayers; ++i) full += "F" + std::to_string(i) + "," + std::to_string(2400 - i) + "\r\n";
    f.files.push_back({"full.csv", full});
    std::vector<PlayerTextEntry> near;
    for (int i = 1; i <= kMaxPlayers - 3; ++i) {
        PlayerTextEntry e;
        e.name = "N" + std::to_string(i);
        e.rating = 2500 - i;
        near.push_back(e);
    }
    f.files.push_back({"near.txt", WritePlayerText(near, "")});
    return f;
}

struct Outcome {
    bool ok = true;
    std::string why;
    long keys = 0;
    bool full = false;  // the script ended with the table full
};

// Runs one script in a fresh folder and checks it: no broken tournament
// after any activity, and every data file it saved reads back.
Outcome RunOne(const std::string& script, const std::string& revised, const DialogueFiles& dialogue_files) {
    Outcome out;
    std::string error;
    auto events = ParseKeyScript(script, &error);
    if (!events) return {false, "generator made a bad script: " + error, 0};
    out.keys = static_cast<long>(events->size());
    ScratchDir dir;
    {
        std::ofstream(std::string("revised.dat"), std::ios::binary) << revised;
        for (const auto& [name, bytes] : dialogue_files.files) std::ofstream(name, std::ios::binary) << bytes;
    }
    Harness h(script);
    h.app.recovery_path = kRecoveryFileName;
    h.app.check_invariants = true;
    try {
        h.RunProgramToEnd();
    } catch (const std::exception& e) {
        return {false, e.what(), out.keys};
    }
    out.full = h.app.t.player_count >= kMaxPlayers;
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
    const long long floor = std::min(scripts, EnvNumber("BREVANTO_SOAK_MIN_SCRIPTS", 500));
    const auto start = std::chrono::steady_clock::now();
    const std::string revised = RevisedFile();
    const DialogueFiles dialogue_files = MakeDialogueFiles();
    long long run = 0, keys = 0, failures = 0, full = 0;
    for (unsigned long long seed = first; run < scripts; ++seed, ++run) {
        if (run >= floor && std::chrono::steady_clock::now() - start > limit) break;
        ScriptGenerator gen(seed);
        const std::string script = gen.Script();
        Outcome o = RunOne(script, revised, dialogue_files);
        keys += o.keys;
        full += o.full;
        if (!o.ok) {
            ++failures;
            ADD_FAILURE() << "seed " << seed << ": " << o.why << "\n  script: " << script;
            if (failures >= 5) break;
        }
    }
    std::printf("soak: %lld scripts, %lld keys, %lld ended at a full table, %lld failures (seeds %llu..%llu)\n", run,
                keys, full, failures, first, first + static_cast<unsigned long long>(run) - 1);
    if (failures < 5) {
        EXPECT_GE(run, floor) << "the soak stopped before its floor of scripts";
    }
}

}  // namespace
}  // namespace brevanto::testing
