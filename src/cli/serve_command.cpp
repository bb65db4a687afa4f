// brevanto serve [FOLDER] [--port N] [--bind ADDRESS] [--tiebreak M,S,C,O]
// [--profile FILE]: the live pages of the folder's data files on the
// network. The arguments are checked here, then the program hands over to
// brevanto-serve beside it, which links the HTTP and QR libraries (so that
// no other command loads them) and parses the same arguments with the same
// table.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>

#include "cli/site_command.h"

namespace brevanto {

namespace {

const Option kPortOption{"--port", "", "N", "serve: the port, 0 to 65535 (default 8080; 0 any free\nport, printed at start)"};
const Option kBindOption{"--bind", "", "ADDRESS",
                         "serve: listen on that address of this machine only\n"
                         "(default: every interface, IPv6 and IPv4)"};

constexpr std::array<const Option*, 3> kOptions{&kPortOption, &kBindOption, &kSiteTieBreakOption};

std::string Help() {
    return "the live pages of every data file of FOLDER (default: the\n"
           "current folder), each a section, for players' phones and\n"
           "the wall screen on the venue's network: pairings, find my\n"
           "board, standings, cross table, team standings, results.\n"
           "A page shows the last save (F3) and reloads itself within\n"
           "5 s of the next. Prints the addresses and a QR code; the\n"
           "poster page (poster.html) prints it for the wall. Ctrl-C\n"
           "or SIGTERM stops it";
}

// brevanto-serve in the folder of the running program.
std::string ServeProgram() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "brevanto-serve";
    return (self.parent_path() / "brevanto-serve").string();
}

int Run(const Invocation& invocation, std::ostream& out, std::ostream& err) {
    (void)ParseServeRequest(invocation.arguments);
    const std::string program = ServeProgram();
    std::vector<std::string> args{program};
    args.insert(args.end(), invocation.arguments.begin(), invocation.arguments.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    out.flush();
    ::execv(program.c_str(), argv.data());
    err << "brevanto: cannot start " << program << ": " << std::strerror(errno) << "\n";
    return 1;
}

}  // namespace

std::string SiteFolder(const Invocation& invocation) {
    if (invocation.positional.size() > 1) throw Usage{"one folder only, not " + invocation.positional[1]};
    const std::string folder = invocation.positional.empty() ? "." : invocation.positional[0];
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) throw Usage{folder + " is not a folder"};
    return folder;
}

ServeRequest ParseServeRequest(std::span<const std::string> args) {
    const Invocation invocation = ParseArguments(kServeCommand, args);
    ServeRequest request;
    request.folder = SiteFolder(invocation);
    if (invocation.Given(kPortOption)) {
        const std::string& v = invocation.Value(kPortOption);
        const bool digits = !v.empty() && v.size() <= 5 &&
                            std::all_of(v.begin(), v.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
        if (!digits || std::stoi(v) > 65535) throw Usage{"--port takes a port number from 0 to 65535, not " + v};
        request.port = std::stoi(v);
    }
    request.bind = invocation.Value(kBindOption);
    if (invocation.Given(kBindOption) && request.bind.empty()) throw Usage{"the --bind address is empty"};
    request.site = SiteOptionsOf(invocation);
    request.site.live = true;
    request.site.poster = true;
    return request;
}

extern const Command kServeCommand{"serve", "", "[FOLDER]", Help, kOptions, Run};

}  // namespace brevanto
