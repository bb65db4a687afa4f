// The recovery file: the whole tournament in the data-file layout, written
// after every main-menu activity that changed it and once more when the
// program ends for any reason it can handle (quit, the key script running
// out, a hang-up, a termination request, the terminal closing), so that a
// closed terminal loses nothing since the last save. The director retrieves
// it with F4 like any data file.
//
// It guards against the end of the process, not of the machine: it goes
// through a temporary file and a rename but does not wait for the disk, and
// it is not written again while nothing in it would change, nor while
// everything is saved in the director's own data file.
#pragma once

#include <string>

#include "model/tournament.h"

namespace brevanto {

// The name the program uses in the current directory.
inline constexpr const char* kRecoveryFileName = "brevanto-recovery.dat";

class RecoveryFile {
public:
    // `path` empty: no recovery file (nothing is written or removed).
    explicit RecoveryFile(std::string path);

    bool Enabled() const { return !path_.empty(); }
    const std::string& Path() const { return path_; }
    // A file left by an earlier run was there when this run began.
    bool LeftOver() const { return left_over_; }

    // Takes the tournament as it stands at start-up as what the file would
    // hold, so an untouched tournament is never written.
    void Start(const Tournament& t);

    enum class Outcome {
        kUnchanged,     // nothing to write
        kWritten,
        kFailed,        // the first failure after a write that worked (or the first)
        kStillFailing,  // failed again: the director has been told already
    };
    // Writes the tournament when it differs from what was last written and
    // holds data not saved to a data file (with everything saved it removes
    // the file this run wrote instead). The
    // first write of a run that found a file left by an earlier run moves
    // that file to KeptPath() first, unless it holds just what is written
    // (the director retrieved it), so this run never overwrites it.
    Outcome Write(const Tournament& t);
    // Where a left-over file is kept: the path with ".old" for its extension.
    std::string KeptPath() const;
    // The left-over file was moved to KeptPath() by the last Write (the
    // director is told where it is now).
    bool MovedLeftOver() const { return moved_left_over_; }
    // The tournament was retrieved from the recovery file itself.
    bool FromRecovery(const Tournament& t) const;
    // The program is ended in the middle of whatever it was doing: writes
    // what is in memory, except while a round is being made (opened for
    // pairing, not yet confirmed), which a cancel would take back: the file
    // then keeps the state from before the pairing dialogue.
    void WriteAtExit(const Tournament& t);
    // The director quits: with everything saved the file this run wrote is
    // removed; otherwise it is brought up to date and kept.
    void Quit(const Tournament& t);
    // The data-file bytes of the tournament as the last Write found it (and
    // wrote or compared them, so they passed the save check), for a save
    // that follows at once to write without encoding again; null when the
    // last Write did not encode it or did not write what it encoded.
    const std::string* CurrentBytes() const { return current_ ? &last_ : nullptr; }

private:
    std::string path_;
    std::string last_;  // the bytes the file holds (or the start-up state)
    bool written_ = false;
    bool failing_ = false;
    bool left_over_ = false;
    bool moved_left_over_ = false;
    bool current_ = false;  // last_ is the state the last Write was given
};

}  // namespace brevanto
