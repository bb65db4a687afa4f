#include "shell/recovery.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>

#include "files/data_file.h"
#include "platform/files.h"

namespace brevanto {

namespace {

// Where the last part of a path starts and where its extension starts.
struct NameParts {
    std::size_t part, dot;
};
NameParts PartsOf(const std::string& path) {
    const std::size_t part = path.find_last_of('/') + 1;  // npos + 1 = 0
    return {part, std::min(path.find('.', part), path.size())};
}

// The recovery file of run slot `slot`: the name itself, then NAME-2.EXT ...
std::string SlotPath(const std::string& path, int slot) {
    if (slot == 1) return path;
    const std::size_t dot = PartsOf(path).dot;
    return path.substr(0, dot) + "-" + std::to_string(slot) + path.substr(dot);
}

// The hidden lock file beside a recovery file.
std::string LockPath(const std::string& path) {
    const std::size_t part = PartsOf(path).part;
    return path.substr(0, part) + "." + path.substr(part) + ".lock";
}

// Renames `from` (and its name file) to `to`; false when the file itself
// could not be moved.
bool MoveWithName(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) return false;
    if (std::rename(EventNamePath(from).c_str(), EventNamePath(to).c_str()) != 0)
        std::remove(EventNamePath(to).c_str());  // no name beside it: none from an older generation either
    return true;
}

}  // namespace

RecoveryFile::RecoveryFile(std::string path) {
    if (path.empty()) return;
    for (int slot = 1; slot <= kRecoverySlots; ++slot) {
        const std::string candidate = SlotPath(path, slot);
        const int fd = ::open(LockPath(candidate).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);  // another run holds it
            continue;
        }
        // No lock file can be made (a folder the user may not write): the
        // recovery file cannot be written either, and the first name is
        // tried as before.
        path_ = candidate;
        slot_ = slot;
        lock_fd_ = fd;
        return;
    }
    no_free_name_ = true;
}

RecoveryFile::~RecoveryFile() {
    if (lock_fd_ >= 0) ::close(lock_fd_);
}

std::string RecoveryFile::KeptPath(int n) const {
    return path_.substr(0, PartsOf(path_).dot) + ".old" + (n > 1 ? std::to_string(n) : std::string());
}

void RecoveryFile::Start(const Tournament& t) {
    if (!Enabled()) return;
    last_ = EncodeDataFile(t);
    // Its writes do not clear the temporaries a killed write left; this
    // run's start does, once.
    RemoveStaleSaveTemporaries({path_, EventNamePath(path_)});
    // This run holds the lock, so a file there was left by a run that ended:
    // its unsaved data go where this run's writes cannot reach them.
    if (!FileExists(path_)) return;
    kept_from_last_run_ = true;
    if (KeepAside()) {
        kept_ = KeptPath();
    } else {
        kept_ = path_;  // still there: this run writes none rather than replace it
        path_.clear();
    }
}

bool RecoveryFile::KeepAside() {
    std::remove(KeptPath(kKeptGenerations).c_str());
    std::remove(EventNamePath(KeptPath(kKeptGenerations)).c_str());
    for (int n = kKeptGenerations - 1; n >= 1; --n)
        if (FileExists(KeptPath(n))) MoveWithName(KeptPath(n), KeptPath(n + 1));
    return MoveWithName(path_, KeptPath());
}

bool RecoveryFile::OnDiskIsOurs() const {
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0) return false;
    return st.st_dev == written_id_.dev && st.st_ino == written_id_.ino && st.st_size == written_id_.size &&
           st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec == written_id_.mtime_ns;
}

bool RecoveryFile::Remember() {
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0) return false;
    written_id_ = {st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
    return true;
}

void RecoveryFile::RemoveOurs() {
    // A file some other program put there since is not this run's to remove.
    if (!OnDiskIsOurs()) return;
    std::remove(path_.c_str());
    std::remove(EventNamePath(path_).c_str());
}

RecoveryFile::Outcome RecoveryFile::Write(const Tournament& t) {
    current_ = false;
    if (!Enabled()) return Outcome::kUnchanged;
    // Everything is in the director's own data file (just retrieved, reset
    // or saved): nothing to recover, so a large event is not written again.
    // The file this run wrote goes; kept aside, though, when the event it
    // holds is not the one now saved (the director declined to save it and
    // retrieved or reset), for that event is in no data file.
    if (t.data_saved) {
        if (written_) {
            if (last_saved_ || EncodeDataFile(t) == last_) {
                RemoveOurs();
            } else if (OnDiskIsOurs() && KeepAside()) {
                kept_ = KeptPath();
                kept_from_last_run_ = false;
            }
        }
        written_ = false;
        last_saved_ = false;
        last_.clear();
        return Outcome::kUnchanged;
    }
    std::string bytes = EncodeDataFile(t);
    // Unchanged, unless the file on disk is no longer the one written.
    if (bytes == last_ && !failing_ && (!written_ || OnDiskIsOurs())) {
        current_ = written_;
        return Outcome::kUnchanged;
    }
    // A state that would not read back is not written (the last file that
    // does stays) and counts as a failed write.
    std::string name = EncodeEventName(t.file_stem.View());
    bool saved = SaveRefusal(t).empty();
    if (saved && (!written_ || name != last_name_ || !FileExists(EventNamePath(path_)))) {
        saved = AtomicSave(EventNamePath(path_), name, {}, SaveSync::kNoSync) == SaveResult::kSaved;
        if (saved) last_name_ = std::move(name);
    }
    saved = saved && AtomicSave(path_, bytes, {}, SaveSync::kNoSync) == SaveResult::kSaved;
    if (!saved) {
        Outcome outcome = failing_ ? Outcome::kStillFailing : Outcome::kFailed;
        failing_ = true;
        return outcome;
    }
    last_ = std::move(bytes);
    last_saved_ = false;
    written_ = Remember();
    failing_ = false;
    current_ = true;
    return Outcome::kWritten;
}

void RecoveryFile::WriteAtExit(const Tournament& t) {
    const bool round_being_made = t.pairing_open && t.rounds_complete == t.current_round;
    if (!round_being_made) Write(t);
}

void RecoveryFile::Quit(const Tournament& t) {
    if (!Enabled()) return;
    // With everything saved the file this run wrote is removed (or kept
    // aside when its event is in no data file); otherwise it stays.
    Write(t);
}

}  // namespace brevanto
