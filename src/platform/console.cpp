/*
 * Serves whole keys from the key source as single characters, pending_ carrying an extended key's
 * second code to the next read.
 */
#include "platform/console.h"

namespace brevanto {

int Console::ReadChar() {
    if (!pending_.empty()) {
        int c = pending_.front();
        pending_.pop_front();
        return c;
    }
    int k = keys_.NextKey(screen_);
    if (IsExtended(k)) {
        pending_.push_back(k & 0xFF);
        return 0;
    }
    return k & 0xFF;
}

int Console::ReadKey() {
    // Between an extended key's two reads, this takes the leftover second code as a plain
    // character.
    int c = ReadChar();
    if (c == 0) return Ext(ReadChar());
    return c;
}

bool Console::KeyPressed() { return !pending_.empty() || keys_.KeyWaiting(screen_); }

}  // namespace brevanto
