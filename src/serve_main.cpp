// brevanto-serve: the live pages of a folder of data files on the network,
// the program `brevanto serve` hands over to. It is a program of its own so
// that the HTTP and QR libraries (and what they bring: OpenSSL, brotli,
// zlib) are loaded only when pages are served, never when the director's
// program or another command starts.
#include <iostream>
#include <string>
#include <vector>

#include "serve/serve_app.h"

int main(int argc, char** argv) {
    return brevanto::RunServe(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
