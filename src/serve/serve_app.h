// brevanto-serve, the program `brevanto serve` hands over to: the options,
// the addresses and QR code printed at start, the poster, the server run
// until Ctrl-C or SIGTERM.
//
//   brevanto-serve [FOLDER] [--port N] [--bind ADDRESS] [--tiebreak M,S,C,O] [--profile FILE]
// (the arguments of `brevanto serve`, parsed by the same table)
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace brevanto {

// The addresses players type, "http://HOST:PORT/": the bound address, or
// with every interface bound, each IPv4 address of the machine's networks
// (this machine's own, 127.0.0.1, when it has none).
std::vector<std::string> SiteAddresses(const std::string& bound, int port);

// The poster page: the event's name, the QR code of `address` as SVG and
// the address in large type, for the wall.
std::string PosterPage(const std::string& title, const std::string& address, const std::string& qr_svg);

// Runs the program; `args` are those after its name. Exit codes: 0 stopped
// by a signal, 1 it cannot listen, 2 a usage error.
int RunServe(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace brevanto
