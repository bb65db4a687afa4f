// Test harness: a tournament, a console fed from a key script, and the
// platform services, so a test can build a state directly and run any
// activity (or the whole program) on it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/app.h"
#include "platform/key_script.h"

namespace brevanto::testing {

// A printer that records what it was sent.
class RecordingPrinter : public Printer {
public:
    bool ready = true;
    bool open_fails = false;
    bool write_fails = false;
    std::string printed;
    int jobs = 0;
    bool Ready() override { return ready; }
    bool Open() override {
        if (open_fails) return false;
        ++jobs;
        return true;
    }
    bool Write(std::string_view bytes) override {
        if (write_fails) return false;
        printed.append(bytes);
        return true;
    }
    bool Close() override { return !write_fails; }
};

class Harness {
public:
    // `script` is a key script (see key_script.h); it must be well formed.
    explicit Harness(const std::string& script = "", unsigned long long seed = 1);

    // Replaces the keys still to come.
    void SetKeys(const std::string& script);
    // Runs an activity until it returns or the keys run out; returns false
    // when the keys ran out first.
    template <class F>
    bool Run(F&& activity) {
        try {
            activity(app);
            return true;
        } catch (const KeysExhausted&) {
            return false;
        }
    }
    // The whole program from start-up (title screen included); returns the
    // snapshots, the final one last.
    std::vector<std::string> RunProgramToEnd();

    // Snapshots taken so far (from <snap> in the script).
    const std::vector<std::string>& Snapshots() const { return keys_->snapshots(); }
    std::string ScreenText() const { return con_->screen().ToText(); }
    // One screen row (1..25) as UTF-8.
    std::string Row(int row) const { return con_->screen().Row(row); }

    std::unique_ptr<Tournament> tournament;
    RecordingPrinter printer;
    NoWaitClock clock;
    Random rng;

private:
    std::unique_ptr<ScriptKeySource> keys_;
    std::unique_ptr<Console> con_;

public:
    App app;
};

// Adds a player at the end of the table (no renumbering); returns his rank.
int AddPlayer(Tournament& t, const std::string& name, int rating, const std::string& team = "   ",
              const std::string& club = "");

// A fresh tournament with start values and default options.
std::unique_ptr<Tournament> NewTournament();

// Reports the first differing row and column of two screen texts (empty when
// equal).
std::string DiffScreens(const std::string& expected, const std::string& actual);

// Row `row` (from 1) of a snapshot: the text between its line ends.
inline std::string SnapRow(const std::string& snap, int row) {
    std::size_t start = 0;
    for (int r = 1; r < row; ++r) start = snap.find('\n', start) + 1;
    return snap.substr(start, snap.find('\n', start) - start);
}

}  // namespace brevanto::testing
