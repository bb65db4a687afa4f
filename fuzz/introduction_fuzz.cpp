// libFuzzer target for the introduction viewer: any bytes as brevintr.doc,
// paged through with keys taken from the input. The first byte chooses the
// keys' count and whether the text is made too big to be held in memory (so
// the page-by-page reading is fuzzed too); every page shown must keep to
// the screen, and the viewer must leave on Esc with a blank message line.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "ui/app.h"
#include "model/tournament.h"
#include "introduction/introduction.h"
#include "platform/key_script.h"
#include "platform/printer.h"
#include "platform/services.h"

namespace {

std::string TempPath() {
    return "/tmp/brevanto_intro_fuzz_" + std::to_string(static_cast<long>(getpid())) + ".doc";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace brevanto;
    if (size == 0) return 0;
    const int key_count = data[0] & 0x0F;
    const bool too_big = (data[0] & 0x10) != 0;
    std::size_t at = 1;
    static const int kKeys[] = {key::kEnter, Ext(key::kPgDn), Ext(key::kPgUp), Ext(key::kHome),
                                Ext(key::kEnd), 'x', Ext(key::kF3), key::kTab};
    std::vector<ScriptEvent> events;
    for (int i = 0; i < key_count && at < size; ++i, ++at)
        events.push_back(ScriptEvent{ScriptEvent::kKey, kKeys[data[at] % 8], false});
    events.push_back(ScriptEvent{ScriptEvent::kKey, key::kEscape, false});

    const std::string path = TempPath();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    Check(f != nullptr, "cannot write the text");
    std::fwrite(data + at, 1, size - at, f);
    if (too_big) {
        const std::string fill(kIntroMemoryBytes + 1, '\n');
        std::fwrite(fill.data(), 1, fill.size(), f);
    }
    std::fclose(f);

    ScriptKeySource keys(std::move(events));
    Console con(keys);
    auto t = std::make_unique<Tournament>();
    NoPrinter printer;
    NoWaitClock clock;
    Random rng(1);
    App app{*t, con, printer, clock, rng};
    try {
        ShowIntroduction(app, {path});
    } catch (const KeysExhausted&) {
        Check(false, "the viewer read past the Esc");
    }
    Check(t->message_line.empty(), "the message line is not blank");
    Check(con.screen().Window().left == 1 && con.screen().Window().right == 80, "the full screen is not back");
    std::remove(path.c_str());
    return 0;
}
