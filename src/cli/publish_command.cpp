// brevanto publish [FOLDER] -o SITE [--tiebreak M,S,C,O] [--profile FILE]:
// the pages `serve` shows, written as static files into SITE for a club
// website: SITE/index.html and SITE/s/NAME/PAGE.html for each data file
// NAME, linked relatively so the copy works in any folder of a website and
// straight from the disk.
#include <array>
#include <ostream>

#include "cli/session.h"
#include "cli/site_command.h"
#include "standings/tie_breaks.h"

namespace brevanto {

const Option kSiteTieBreakOption{"--tiebreak", "", "LETTERS",
                                 "serve, publish: the standings' tie breaks in order,\n"
                                 "letters as report standings takes them (default\n"
                                 "M,S,C,O)"};

namespace {

const Option kSiteOption{"-o", "--output", "SITE",
                         "publish: the folder the pages are written to (created\n"
                         "when missing; its pages are replaced whole)",
                         {}, "site"};

constexpr std::array<const Option*, 2> kOptions{&kSiteOption, &kSiteTieBreakOption};

std::string Help() {
    return "the pages serve shows, as static files in the folder SITE\n"
           "(index.html, s/NAME/pairings.html and the rest for each\n"
           "data file NAME), for a club website or to open from the\n"
           "disk; they do not poll for saves";
}

int Run(const Invocation& invocation, std::ostream& out, std::ostream& err) {
    const std::string folder = SiteFolder(invocation);
    if (!invocation.Given(kSiteOption) || invocation.Value(kSiteOption).empty())
        throw Usage{"publish needs the site's folder: -o SITE"};
    const SiteOptions options = SiteOptionsOf(invocation);
    std::string error;
    std::optional<int> sections = PublishSite(folder, invocation.Value(kSiteOption), options, error);
    if (!sections) {
        err << "brevanto: " << error << "\n";
        return 1;
    }
    out << "Wrote " << *sections << (*sections == 1 ? " section" : " sections") << " to "
        << invocation.Value(kSiteOption) << ".\n";
    return 0;
}

}  // namespace

SiteOptions SiteOptionsOf(const Invocation& invocation) {
    SiteOptions options;
    if (invocation.Given(kSiteTieBreakOption)) {
        const std::string& text = invocation.Value(kSiteTieBreakOption);
        std::optional<std::string> methods = ParseTieBreakChain(text);
        if (!methods)
            throw Usage{"unknown tie breaks " + text + " (letters of " + std::string(kTieBreakMethods) +
                        " separated by commas, none twice, N alone)"};
        options.tie_breaks = *methods;
    }
    options.options = ProfileOptions(invocation);
    return options;
}

extern const Command kPublishCommand{"publish", "", "[FOLDER]", Help, kOptions, Run};

}  // namespace brevanto
