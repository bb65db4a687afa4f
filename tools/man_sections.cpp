// Writes the man page: the configured docs/brevanto.1.in with its marker
// lines (".\" generated: synopsis", "modes", "options") replaced by the
// sections written from the command line's own tables, so the page lists
// exactly the commands and options the program parses.
//
//   man_sections CONFIGURED_PAGE OUTPUT
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "cli/help.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: man_sections CONFIGURED_PAGE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "man_sections: cannot read " << argv[1] << "\n";
        return 1;
    }
    const struct {
        const char* marker;
        std::string text;
    } sections[] = {
        {".\\\" generated: synopsis", brevanto::ManSynopsis()},
        {".\\\" generated: modes", brevanto::ManModes()},
        {".\\\" generated: options", brevanto::ManOptions()},
    };
    std::ostringstream page;
    int found = 0;
    for (std::string line; std::getline(in, line);) {
        bool replaced = false;
        for (const auto& section : sections)
            if (line == section.marker) {
                page << section.text;
                replaced = true;
                ++found;
            }
        if (!replaced) page << line << "\n";
    }
    if (found != 3) {
        std::cerr << "man_sections: " << argv[1] << " lacks a marker line of the generated sections\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << page.str();
    out.flush();
    if (!out) {
        std::cerr << "man_sections: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
