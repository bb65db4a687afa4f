#include "platform/terminal/terminal.h"

#include <iostream>

namespace brevanto {

struct Terminal::Impl {};

std::unique_ptr<Terminal> Terminal::Open() {
    std::cerr << "brevanto: the terminal back end is not built yet\n";
    return nullptr;
}

Terminal::~Terminal() = default;
int Terminal::NextKey(const Screen&) { throw KeysExhausted(); }
bool Terminal::KeyWaiting(const Screen&) { return false; }
void Terminal::Show(const Screen&) {}

}  // namespace brevanto
