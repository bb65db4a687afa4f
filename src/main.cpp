// brevanto: the tournament director's program on the real terminal, or
// headless from a key script (--keys SCRIPT [--screen-out FILE]
// [--attr-out FILE] [--seed N] [--profile FILE]), or one command of the
// command line (export, report, --help, --version). --profile FILE reads that
// options profile at start-up instead of swiss.pro.
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "platform/files.h"
#include "shell/main_menu.h"
#include "platform/terminal/terminal.h"

using namespace brevanto;

namespace {

int Usage() {
    std::cerr << "usage: brevanto [--profile FILE] [--keys SCRIPT [--screen-out FILE] [--attr-out FILE] [--seed N]]"
                 " (brevanto --help for the commands)\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && IsCommandLineMode(argv[1]))
        return RunCommandLine(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
    std::string keys_path;
    HeadlessRun run;
    bool headless = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        if (arg == "--keys") {
            if (!value(keys_path)) return Usage();
            headless = true;
        } else if (arg == "--screen-out") {
            if (!value(run.screen_out)) return Usage();
        } else if (arg == "--attr-out") {
            if (!value(run.attr_out)) return Usage();
        } else if (arg == "--profile") {
            if (!value(run.profile)) return Usage();
            // Named on purpose, so a missing file is an error rather than
            // the silent default of a missing swiss.pro.
            if (!FileExists(run.profile)) {
                std::cerr << "brevanto: cannot find the profile " << run.profile << "\n";
                return 2;
            }
        } else if (arg == "--seed") {
            std::string s;
            if (!value(s)) return Usage();
            try {
                run.seed = std::stoull(s);
            } catch (...) {
                return Usage();
            }
            run.seeded = true;
        } else {
            return Usage();
        }
    }
    if (headless) {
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
    return code;
}
