// What the commands over a data file share: the program as a command runs
// it (a console nobody types at, no printer), the data file read under the
// options profile as retrieve reads it after the start-up, and the output
// written whole to a file or to standard output.
#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "cli/command.h"
#include "platform/files.h"
#include "ui/app.h"

namespace brevanto {

// -o FILE (--output FILE): write FILE through the atomic save, so a failure
// leaves no half-written file; without it (or with -), standard output.
extern const Option kOutputOption;

// A console nobody types at: a command never waits for a key, and the Esc
// poll of the listing frame finds none.
class NoKeys : public KeySource {
public:
    int NextKey(const Screen&) override { throw KeysExhausted(); }
    bool KeyWaiting(const Screen&) override { return false; }
};

// The program the way a command runs it: a console nobody types at, no
// printer, and a tournament that starts as the interactive program's does.
struct Session {
    Session() : con(keys), rng(0), app{t, con, printer, clock, rng} {}
    Tournament t;
    NoKeys keys;
    Console con;
    NoPrinter printer;
    NoWaitClock clock;
    Random rng;
    App app;
};

// An output file that is the data file `data_file` itself would replace the
// event by a report: a usage error, thrown before anything is read or
// written.
void CheckOutputIsNotTheDataFile(const Invocation& invocation, const std::string& data_file);

// The data file read as retrieve reads it, into `t`: the options stay those
// `t` has (the profile's), and everything the file holds (its titles among
// it) comes from the file. The reason retrieve would give on failure, else
// empty.
std::string LoadDataFile(Tournament& t, const std::string& name);

// A session over `data_file` with the options of the invocation's profile;
// null once the reason is on `err` (exit code 1). A profile that cannot be
// taken throws Usage before the data file is read.
std::unique_ptr<Session> OpenSession(const Invocation& invocation, const std::string& data_file, std::ostream& err);

// An option's value of one or two digits, as round counts are written;
// nothing for any other text.
std::optional<int> TwoDigitNumber(const std::string& text);

// The report options of the invocation's profile over the defaults, read as
// OpenSession reads them (a profile that cannot be taken throws Usage).
Options ProfileOptions(const Invocation& invocation);

// Writes `bytes` to the invocation's -o FILE or to `out`; the exit code.
int Emit(const std::string& bytes, const Invocation& invocation, std::ostream& out, std::ostream& err);
// The same for bytes made piece by piece (see AtomicSavePieces).
int EmitPieces(const BytePieces& produce, const Invocation& invocation, std::ostream& out, std::ostream& err);

}  // namespace brevanto
