// The console every activity draws on and reads from: the screen grid and a
// source of keys. Where the keys come from (the real terminal or a key
// script) and where the grid is shown is the back end's business.
#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/keys.h"
#include "platform/screen.h"

namespace brevanto {

// A source of whole keys (see keys.h). NextKey blocks; it is handed the
// screen as it stands so a terminal can show it first and a key script can
// take its snapshots.
class KeySource {
public:
    virtual ~KeySource() = default;
    virtual int NextKey(const Screen& screen) = 0;
    // True when a key has been typed ahead and is waiting (never blocks).
    virtual bool KeyWaiting(const Screen& screen) = 0;
    // Shows the screen without waiting (before a pause, at the end).
    virtual void Show(const Screen&) {}
    // The display shows no colours (the monochrome default palette applies).
    virtual bool Monochrome() const { return false; }
    // What to run when the program is ended from outside (a hang-up, a
    // termination request, the terminal closing) at a key wait, before it
    // ends; it returns what became of the unsaved data, for the closing
    // line on standard error. An empty function for nothing. A key script
    // ends by running out of keys instead, which the program catches itself.
    virtual void SetExitHook(std::function<std::string()>) {}
};

// Thrown by a key script that has run out of keys while the program waits
// for one: the program ends at once.
struct KeysExhausted : std::runtime_error {
    KeysExhausted() : std::runtime_error("key script ended") {}
};

class Console {
public:
    explicit Console(KeySource& keys) : keys_(keys) {}

    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }

    // One character as the PC's keyboard read gives it: an extended key
    // arrives as 0, and the next read returns its second code.
    int ReadChar();
    // One whole key: a character, or Ext(second code).
    int ReadKey();
    // A key is waiting to be read (a second code still pending counts).
    bool KeyPressed();
    // Reads and discards one key, an extended key whole ("press any key").
    void WaitAnyKey() { ReadKey(); }
    void Show() { keys_.Show(screen_); }
    bool Monochrome() const { return keys_.Monochrome(); }
    void SetExitHook(std::function<std::string()> hook) { keys_.SetExitHook(std::move(hook)); }

private:
    Screen screen_;
    KeySource& keys_;
    std::deque<int> pending_;  // second codes not yet read
};

}  // namespace brevanto
