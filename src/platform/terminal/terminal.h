// The real terminal back end: shows the screen grid on the terminal through
// ncursesw and turns the terminal's key sequences into PC keys (the bytes
// are read here and decoded by KeyDecoder; curses' own key handling is off).
//
// The grid sits at the terminal's top-left corner; a terminal smaller than
// 80 x 25 shows a request to enlarge it instead (keys typed meanwhile are
// dropped). SIGINT, SIGTERM and SIGHUP end the program with the terminal
// restored at the next point where it waits for or polls for a key, so a
// save under way is finished first (and the exit hook, which writes the
// recovery file, runs there); a second such signal ends it at once.
// Crash signals restore the terminal and then take their usual course.
// Ctrl-C arrives as an ordinary key (raw mode) and does not end the program.
#pragma once

#include <functional>
#include <memory>

#include "platform/console.h"

namespace brevanto {

class Terminal : public KeySource {
public:
    // Takes over the terminal; null (with a message on stderr) when it
    // cannot, for example when standard input is not a terminal.
    static std::unique_ptr<Terminal> Open();
    ~Terminal() override;

    int NextKey(const Screen& screen) override;
    bool KeyWaiting(const Screen& screen) override;
    void Show(const Screen& screen) override;
    // True when the terminal has no colours.
    bool Monochrome() const override;
    // Run at the key wait where a SIGINT, SIGTERM or SIGHUP (or the terminal
    // closing) ends the program, before the terminal is given back.
    void SetExitHook(std::function<std::string()> hook) override;

private:
    Terminal() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace brevanto
