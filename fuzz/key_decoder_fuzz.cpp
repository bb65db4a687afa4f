// Feeds arbitrary bytes to the key decoder, with arbitrary gaps between
// them, and checks that it never crashes, never hands out a key that is not
// a PC key, and always ends a pending sequence once the timeout has passed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/key_decoder.h"
#include "platform/keys.h"

using brevanto::KeyDecoder;

namespace {

void CheckKey(int k) {
    // A character 1..255, or Ext(second code 1..255).
    bool ok = brevanto::IsExtended(k) ? (k & 0xFF) != 0 && (k & ~0x1FF) == 0 : k >= 1 && k <= 255;
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the terminal family and the character set.
    const auto family = static_cast<brevanto::TerminalFamily>(1u << (data[0] & 3));
    KeyDecoder d(family, (data[0] & 4) == 0);
    std::int64_t now = 0;
    for (std::size_t i = 1; i < size; ++i) {
        const std::uint8_t b = data[i];
        // A byte 0xFF followed by n means "n milliseconds pass".
        if (b == 0xFF && i + 1 < size) {
            now += data[++i];
            d.Expire(now);
        } else {
            d.Feed(b, now);
        }
        std::int64_t wait = d.WaitMs(now);
        if (wait > KeyDecoder::kEscapeTimeoutMs) std::abort();
        while (d.HasKey()) CheckKey(d.TakeKey());
    }
    now += KeyDecoder::kEscapeTimeoutMs;
    d.Expire(now);
    while (d.HasKey()) CheckKey(d.TakeKey());
    if (d.WaitMs(now) != -1) std::abort();  // nothing may stay pending
    return 0;
}
