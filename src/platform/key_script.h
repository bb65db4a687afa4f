// Key scripts: the keys of a headless run, written as text. Every character
// stands for itself (a UTF-8 character beyond ASCII for its code page 437
// key, as the terminal's key decoder gives it; any other byte for its own
// code), line ends are ignored, and <NAME> names a key: F1..F10,
// S-F1, S-F5..S-F9, C-F1, C-F2, C-End, Up, Down, Left, Right, Home, End,
// PgUp, PgDn, Ins, Del, Tab, S-Tab, BS, Enter, Esc, C-D, C-W and lt (a
// literal "<"). <snap> asks for a snapshot of the screen when the program
// next waits for a key; <now> marks the following key as typed ahead, so a
// poll for a waiting key sees it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace brevanto {

struct ScriptEvent {
    enum Kind { kKey, kSnap } kind = kKey;
    int key = 0;               // a whole key (keys.h)
    bool typed_ahead = false;  // seen by polls
};

// Parses a script; on a malformed one returns nothing and sets `error` to a
// message naming the bad name and its place (line and column).
std::optional<std::vector<ScriptEvent>> ParseKeyScript(std::string_view text, std::string* error);

// The key source of a headless run: takes keys from a parsed script and
// collects the snapshots it asks for.
class ScriptKeySource : public KeySource {
public:
    explicit ScriptKeySource(std::vector<ScriptEvent> events) : events_(std::move(events)) {}

    // Replaces the keys still to come (snapshots taken so far are kept).
    void Replace(std::vector<ScriptEvent> events) {
        events_ = std::move(events);
        pos_ = 0;
    }

    int NextKey(const Screen& screen) override;
    bool KeyWaiting(const Screen& screen) override;

    // Takes the snapshots still asked for and one final snapshot, as when the
    // program ends.
    void Finish(const Screen& screen);
    bool Exhausted() const { return pos_ >= events_.size(); }

    const std::vector<std::string>& snapshots() const { return snapshots_; }
    const std::vector<std::string>& attr_snapshots() const { return attr_snapshots_; }

private:
    void Snap(const Screen& screen);
    void TakePendingSnaps(const Screen& screen);

    std::vector<ScriptEvent> events_;
    std::size_t pos_ = 0;
    std::vector<std::string> snapshots_;
    std::vector<std::string> attr_snapshots_;
};

}  // namespace brevanto
