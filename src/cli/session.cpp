#include "cli/session.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <new>
#include <ostream>

#include "files/data_file.h"
#include "files/profile.h"
#include "files/profile_dialogues.h"
#include "platform/files.h"

namespace brevanto {

const Option kOutputOption{"-o",
                           "--output",
                           "FILE",
                           "write FILE, replaced whole and never left half-written;\n"
                           "without it (or with -), standard output. The data file\n"
                           "itself is refused as the output",
                           {},
                           "output"};

namespace {

// The options profile, as the interactive start-up reads it: swiss.pro in
// the current directory when there is one, or the file named with
// --profile, through the same reader. Where the interactive program goes on
// with its defaults and a message on the screen, a report would come out
// silently in another layout, so a named file that is missing, a profile
// that cannot be opened and one the reader stops on are usage errors.
void ReadOptionsProfile(Session& s, const Invocation& invocation) {
    const std::string path = invocation.profile.empty() ? kStartupProfile : invocation.profile;
    if (invocation.profile.empty() && !FileExists(path)) return;
    const ProfileFileRead read = LoadProfileFile(s.t, path);
    switch (read.status) {
        case ProfileFileStatus::kRead: return;
        case ProfileFileStatus::kMissing: throw Usage{"cannot find the profile " + path};
        case ProfileFileStatus::kCannotOpen: throw Usage{"cannot read the profile " + path};
        case ProfileFileStatus::kBadLine:
            throw Usage{"the profile " + path + ": " + ProfileReadMessage(read, path, false)};
    }
}

}  // namespace

std::string LoadDataFile(Tournament& t, const std::string& name) {
    std::string bytes;
    // As retrieve words it: a name that is not there is not found; one that
    // is there but cannot be read cannot be opened.
    if (!NameTaken(name)) return "Cannot find " + name + ".";
    if (!ReadFileBytes(name, kMaxDataFileBytes, bytes)) return "Cannot open " + name + ".";
    std::unique_ptr<Tournament> fresh(new (std::nothrow) Tournament());
    if (!fresh || !ResetTournament(t, 0)) return ReadErrorMessage(ReadStatus::kOutOfMemory);
    ReadReport report = DecodeDataFile(bytes, *fresh);
    if (report.status != ReadStatus::kOk) return ReadErrorMessage(report.status);
    TakeStoredState(t, *fresh);
    SetFileNames(t, name);
    return {};
}

void CheckOutputIsNotTheDataFile(const Invocation& invocation, const std::string& data_file) {
    const std::string& output = invocation.Value(kOutputOption);
    std::error_code ec;
    if (!output.empty() && output != "-" && std::filesystem::equivalent(output, data_file, ec))
        throw Usage{"the output " + output + " is the data file itself"};
}

std::unique_ptr<Session> OpenSession(const Invocation& invocation, const std::string& data_file, std::ostream& err) {
    std::unique_ptr<Session> s(new (std::nothrow) Session());
    if (!s) {
        err << "brevanto: " << ReadErrorMessage(ReadStatus::kOutOfMemory) << "\n";
        return nullptr;
    }
    SetOptionDefaults(s->t.options, false);
    ReadOptionsProfile(*s, invocation);
    if (std::string error = LoadDataFile(s->t, data_file); !error.empty()) {
        err << "brevanto: " << error << "\n";
        return nullptr;
    }
    return s;
}

Options ProfileOptions(const Invocation& invocation) {
    auto s = std::make_unique<Session>();
    SetOptionDefaults(s->t.options, false);
    ReadOptionsProfile(*s, invocation);
    return s->t.options;
}

std::optional<int> TwoDigitNumber(const std::string& text) {
    const bool digits = !text.empty() && text.size() <= 2 && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    });
    if (!digits) return std::nullopt;
    return std::stoi(text);
}

int Emit(const std::string& bytes, const Invocation& invocation, std::ostream& out, std::ostream& err) {
    return EmitPieces([&bytes](const std::function<bool(std::string_view)>& write) { return write(bytes); },
                      invocation, out, err);
}

int EmitPieces(const BytePieces& produce, const Invocation& invocation, std::ostream& out, std::ostream& err) {
    const std::string& output = invocation.Value(kOutputOption);
    if (output.empty() || output == "-") {
        produce([&out](std::string_view piece) {
            out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
            return static_cast<bool>(out);
        });
        out.flush();
        if (!out) {
            err << "brevanto: cannot write to standard output\n";
            return 1;
        }
        return 0;
    }
    if (AtomicSavePieces(output, produce) != SaveResult::kSaved) {
        err << "brevanto: cannot write " << output << "\n";
        return 1;
    }
    return 0;
}

}  // namespace brevanto
