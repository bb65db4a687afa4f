// brevanto: the tournament director's program on the real terminal, or
// headless from a key script, or one command of the command line. The
// arguments are parsed by the command line's tables (cli/command_line.h);
// this file only starts what they ask for.
#include <malloc.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "shell/main_menu.h"
#include "platform/terminal/terminal.h"

using namespace brevanto;

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Freed memory stays with the program for its next allocation instead of
    // going back to the system to be faulted in again: a run reads a data
    // file into one large buffer, frees it, then allocates as much again to
    // encode the event (a sixth of the page faults of a retrieve, pair and
    // save). What the program holds at its largest is a few megabytes.
    mallopt(M_MMAP_THRESHOLD, 16 << 20);
    mallopt(M_TRIM_THRESHOLD, 16 << 20);
#endif
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && IsCommandLineMode(args[0])) return RunCommandLine(args, std::cout, std::cerr);
    const std::optional<ProgramOptions> options = ParseProgramOptions(args, std::cerr);
    if (!options) return 2;
    HeadlessRun run;
    run.screen_out = options->screen_out;
    run.attr_out = options->attr_out;
    run.seeded = options->seeded;
    run.seed = options->seed;
    if (!options->profile.empty()) run.profile = options->profile;
    const std::string& keys_path = options->keys;
    if (options->headless) {
        std::string text;
        if (keys_path == "-") {
            text.assign(std::istreambuf_iterator<char>(std::cin), {});
        } else {
            std::ifstream in(keys_path, std::ios::binary);
            if (!in) {
                std::cerr << "brevanto: cannot read the key script " << keys_path << "\n";
                return 2;
            }
            text.assign(std::istreambuf_iterator<char>(in), {});
        }
        return RunHeadless(text, run);
    }
    auto terminal = Terminal::Open();
    if (!terminal) return 1;
    Console con(*terminal);
    auto tournament = std::make_unique<Tournament>();
    auto printer = PrinterFromEnvironment();
    SystemClock clock;
    Random rng(run.seeded ? run.seed : Random::TimeSeed());
    App app{*tournament, con, *printer, clock, rng, kRecoveryFileName};
    int code = RunProgram(app, true, run.profile);
    terminal.reset();
    LeaveToTheSystem(std::move(tournament));
    return code;
}
