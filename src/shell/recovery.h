// The recovery file: the whole tournament in the data-file layout, written
// after every main-menu activity that changed it and once more when the
// program ends for any reason it can handle (quit, the key script running
// out, a hang-up, a termination request, the terminal closing), so that a
// closed terminal loses nothing since the last save. The director retrieves
// it with F4 like any data file; beside it a small text file
// (EventNamePath) names the event's own data file, so the event retrieved
// keeps its name.
//
// It guards against the end of the process, not of the machine: it goes
// through a temporary file and a rename but does not wait for the disk, and
// it is not written again while nothing in it would change, nor while
// everything is saved in the director's own data file.
//
// Several runs may share a folder (two sections side by side): each holds a
// lock for its whole run on the file it writes (a hidden ".NAME.lock"
// beside it, by flock), and a run that finds the first name taken writes
// NAME-2, NAME-3, ... instead. Whatever a run removes or leaves unwritten,
// it first checks that the file on disk is still the one it wrote.
#pragma once

#include <sys/types.h>

#include <string>

#include "model/tournament.h"

namespace brevanto {

// The name the program uses in the current directory.
inline constexpr const char* kRecoveryFileName = "brevanto-recovery.dat";

// Earlier generations kept of a recovery file whose event is in no data file
// (NAME.old, the newest, then NAME.old2 ... NAME.old5).
inline constexpr int kKeptGenerations = 5;

// Runs in one folder that get a recovery file of their own (NAME, NAME-2, ...).
inline constexpr int kRecoverySlots = 9;

class RecoveryFile {
public:
    // `path` empty: no recovery file (nothing is written or removed). Takes
    // the lock of `path`, or of the first free one of its other names; with
    // all of them taken there is none.
    explicit RecoveryFile(std::string path);
    ~RecoveryFile();
    RecoveryFile(const RecoveryFile&) = delete;
    RecoveryFile& operator=(const RecoveryFile&) = delete;

    bool Enabled() const { return !path_.empty(); }
    // This run's file (empty when there is none).
    const std::string& Path() const { return path_; }
    // Another run in this folder holds the first name: this run writes Path().
    bool SharesFolder() const { return slot_ > 1; }
    // Every name was taken by other runs: this run has no recovery file.
    bool NoFreeName() const { return no_free_name_; }

    // Takes the tournament as it stands at start-up as what the file would
    // hold, so an untouched tournament is never written; a file an earlier
    // run left at Path() (it held the lock no more) is kept as the newest
    // generation (Kept()); the temporaries its writes killed mid-way left
    // go (the writes themselves do not look for them).
    void Start(const Tournament& t);

    enum class Outcome {
        kUnchanged,     // nothing to write
        kWritten,
        kFailed,        // the first failure after a write that worked (or the first)
        kStillFailing,  // failed again: the director has been told already
    };
    // Writes the tournament when it differs from what was last written and
    // holds data not saved to a data file. With everything saved the file
    // this run wrote goes: removed when it holds what is now saved, kept as
    // the newest generation when it holds an event that is in no data file
    // (a retrieve or reset after the director declined to save).
    Outcome Write(const Tournament& t);
    // The last write failed and none has worked since: unsaved data are in
    // no file.
    bool Failing() const { return failing_; }
    // Where the newest kept generation is, when this run kept one (empty
    // otherwise), and whether it came from an earlier run.
    const std::string& Kept() const { return kept_; }
    bool KeptFromLastRun() const { return kept_from_last_run_; }
    // The name of generation `n` (1 = the newest).
    std::string KeptPath(int n = 1) const;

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
    // A save has written CurrentBytes() to a data file: the file this run
    // wrote holds a saved event, so once everything is saved it is removed
    // without encoding the tournament again to compare.
    void NoteSaved() { last_saved_ = current_; }

private:
    // What identifies the file this run last wrote on the disk.
    struct Identity {
        dev_t dev = 0;
        ino_t ino = 0;
        off_t size = -1;
        long long mtime_ns = 0;
    };
    bool OnDiskIsOurs() const;
    bool Remember();
    void RemoveOurs();
    // Moves the file at Path() (with its name file) to the newest generation,
    // shifting the older ones down and dropping the oldest.
    bool KeepAside();

    std::string path_;
    int slot_ = 0;
    int lock_fd_ = -1;
    bool no_free_name_ = false;
    std::string last_;       // the bytes the file holds (or the start-up state)
    std::string last_name_;  // what the name file holds
    Identity written_id_;
    bool written_ = false;
    bool failing_ = false;
    bool current_ = false;  // last_ is the state the last Write was given
    bool last_saved_ = false;  // last_ is in a data file too
    std::string kept_;
    bool kept_from_last_run_ = false;
};

}  // namespace brevanto
