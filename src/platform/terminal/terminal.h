// The real terminal back end: shows the screen grid on the terminal through
// ncursesw and turns the terminal's key sequences into PC keys.
#pragma once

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

private:
    Terminal() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace brevanto
