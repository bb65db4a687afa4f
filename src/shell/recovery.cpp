#include "shell/recovery.h"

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

}  // namespace

RecoveryFile::RecoveryFile(std::string path) : path_(std::move(path)) {
    left_over_ = Enabled() && FileExists(path_);
}

void RecoveryFile::Start(const Tournament& t) {
    if (Enabled()) last_ = EncodeDataFile(t);
}

std::string RecoveryFile::KeptPath() const {
    return path_.substr(0, PartsOf(path_).dot) + ".old";
}

bool RecoveryFile::FromRecovery(const Tournament& t) const {
    const NameParts n = PartsOf(path_);
    return t.file_base_name.View() == std::string_view(path_).substr(n.part, n.dot - n.part);
}

RecoveryFile::Outcome RecoveryFile::Write(const Tournament& t) {
    moved_left_over_ = false;
    current_ = false;
    if (!Enabled()) return Outcome::kUnchanged;
    // Everything is in the director's own data file (just retrieved or just
    // saved): nothing to recover, so the file this run wrote goes and a
    // large event is neither encoded nor written again. A tournament
    // retrieved from the recovery file itself has it for its only copy.
    if (t.data_saved && !FromRecovery(t)) {
        if (written_) std::remove(path_.c_str());
        written_ = false;
        last_.clear();
        return Outcome::kUnchanged;
    }
    std::string bytes = EncodeDataFile(t);
    if (bytes == last_ && !failing_ && written_) {
        current_ = true;
        return Outcome::kUnchanged;
    }
    if (bytes == last_ && !failing_) return Outcome::kUnchanged;
    if (left_over_) {
        // The last run's unsaved data stay where the director can find them.
        std::string old;
        if (ReadFileBytes(path_, kMaxDataFileBytes, old) && old != bytes) {
            if (std::rename(path_.c_str(), KeptPath().c_str()) != 0) {
                failing_ = true;
                return Outcome::kFailed;
            }
            moved_left_over_ = true;
        }
        left_over_ = false;
    }
    // A state that would not read back is not written (the last file that
    // does stays) and counts as a failed write.
    if (!SaveRefusal(t).empty() || AtomicSave(path_, bytes, {}, SaveSync::kNoSync) != SaveResult::kSaved) {
        Outcome outcome = failing_ ? Outcome::kStillFailing : Outcome::kFailed;
        failing_ = true;
        return outcome;
    }
    last_ = std::move(bytes);
    written_ = true;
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
    // With everything saved the file this run wrote is removed; a
    // tournament retrieved from the recovery file itself counts as saved,
    // yet the recovery file is then its only copy: it stays.
    Write(t);
}

}  // namespace brevanto
