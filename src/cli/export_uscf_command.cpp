// brevanto export uscf DATAFILE... --event EVENTFILE -o FOLDER [--profile
// FILE], and brevanto export uscf --event-template: the rating report of an
// event for US Chess, the three dBase files of its sections (one data file
// a section, in the order given), checked whole before anything is
// written. The deciding logic is in src/rating/; this is the command's
// reading of its files and its output.
#include <array>
#include <filesystem>
#include <ostream>

#include "cli/command.h"
#include "cli/session.h"
#include "platform/files.h"
#include "rating/event_file.h"
#include "rating/report.h"
#include "rating/report_folder.h"

#ifndef BREVANTO_VERSION
#define BREVANTO_VERSION "unknown"
#endif

namespace brevanto {

extern const Command kExportUscfCommand;

namespace {

namespace fs = std::filesystem;

const Option kEventOption{"--event",
                          "",
                          "EVENTFILE",
                          "the event file: what the data files do not hold (the\n"
                          "affiliate, the directors, the place and days, section\n"
                          "names and time controls), as Label = value lines",
                          {},
                          "event"};
const Option kFolderOption{"-o", "--output", "FOLDER",
                           "the new folder for the rating report's three files,\n"
                           "written together or not at all; an existing folder must\n"
                           "be empty"};
const Option kTemplateOption{"--event-template", "", "",
                             "prints a commented event file to fill in, and nothing\n"
                             "else is done"};

constexpr std::array<const Option*, 3> kOptions{&kEventOption, &kFolderOption, &kTemplateOption};

// Why FOLDER cannot take the report, for a usage error: one of the input
// files, another existing file, or a folder that is not empty. Empty when
// it can.
std::string FolderRefusal(const std::string& folder, const std::vector<std::string>& inputs) {
    std::error_code ec;
    for (const std::string& file : inputs)
        if (fs::equivalent(folder, file, ec)) return "the output " + folder + " is the input file " + file;
    const fs::file_status st = fs::symlink_status(folder, ec);
    if (!fs::exists(st)) return {};
    if (!fs::is_directory(st)) return "the output " + folder + " is a file, not a folder: name a new folder";
    if (!fs::is_empty(folder, ec) || ec) return "the folder " + folder + " is not empty: name a new folder";
    return {};
}

// The event file's bytes; false once the reason is on `err`.
bool ReadEventBytes(const std::string& path, std::string& bytes, std::ostream& err) {
    if (!FileExists(path)) {
        err << "brevanto: Cannot find " << path << ".\n";
        return false;
    }
    if (!ReadFileBytes(path, kMaxEventFileBytes + 1, bytes)) {
        err << "brevanto: Cannot open " << path << ".\n";
        return false;
    }
    if (bytes.size() > kMaxEventFileBytes) {
        err << "brevanto: the event file " << path << " is larger than " << kMaxEventFileBytes / 1024
            << " KiB: is it the right file?\n";
        return false;
    }
    return true;
}

int Run(const Invocation& invocation, std::ostream& out, std::ostream& err) {
    const std::vector<std::string>& files = invocation.positional;
    if (invocation.Given(kTemplateOption)) {
        if (!files.empty() || invocation.Given(kEventOption) || invocation.Given(kFolderOption) ||
            !invocation.profile.empty())
            throw Usage{"--event-template takes nothing else"};
        out << EventFileTemplate();
        out.flush();
        return out ? 0 : 1;
    }
    const std::string& event = invocation.Value(kEventOption);
    const std::string& folder = invocation.Value(kFolderOption);
    if (files.empty() || event.empty() || folder.empty()) throw Usage{"usage: " + UsageLine(kExportUscfCommand)};
    for (std::size_t i = 0; i < files.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (files[i] == files[j]) throw Usage{"the data file " + files[i] + " is named twice"};
    std::vector<std::string> inputs = files;
    inputs.push_back(event);
    if (std::string why = FolderRefusal(folder, inputs); !why.empty()) throw Usage{why};

    // Every section read before anything is checked, each under the
    // profile's options as retrieve reads it.
    std::vector<std::unique_ptr<Session>> sessions;
    RatingReportInput input;
    for (const std::string& file : files) {
        std::unique_ptr<Session> s = OpenSession(invocation, file, err);
        if (!s) return 1;
        input.sections.push_back({file, &s->t});
        sessions.push_back(std::move(s));
    }
    std::string bytes;
    if (!ReadEventBytes(event, bytes, err)) return 1;
    input.event = ReadEventFile(bytes, files);
    input.today = sessions.front()->clock.Today();
    input.program = "BREVANTO " BREVANTO_VERSION;

    const RatingReport report = BuildRatingReport(input);
    if (!report.problems.empty()) {
        err << "brevanto: the rating report was not written; " << report.problems.size()
            << (report.problems.size() == 1 ? " problem" : " problems") << " to mend first:\n";
        for (const std::string& p : report.problems) err << "  " << p << "\n";
    }
    for (const std::string& w : report.warnings) err << "brevanto: warning: " << w << "\n";
    if (!report.problems.empty()) return 1;
    if (std::string why = WriteReportFolder(folder, report.tables, input.today); !why.empty()) {
        err << "brevanto: the rating report was not written: " << why << "\n";
        return 1;
    }
    out << ReportSummary(report, folder);
    out.flush();
    return 0;
}

}  // namespace

extern const Command kExportUscfCommand{
    "export uscf", "", "DATAFILE...",
    [] {
        return std::string(
            "the rating report for US Chess: THEXPORT.DBF (the event),\n"
            "TSEXPORT.DBF (a record per section) and TDEXPORT.DBF (a\n"
            "record per player with his cells round by round), dBase\n"
            "III files in US Chess's format 2C, one data file a\n"
            "section in the order given. The whole report is checked\n"
            "first and every problem listed (US Chess ids, affiliate\n"
            "and directors, dates, open rounds, missing results, texts\n"
            "too long, time controls); with any, nothing is written.\n"
            "Then a summary per section. See brevanto(1) for the\n"
            "event file and the cells");
    },
    kOptions, Run};

}  // namespace brevanto
