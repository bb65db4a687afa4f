#include "shell/recovery.h"

#include <cstdio>
#include <utility>

#include "files/data_file.h"
#include "platform/files.h"

namespace brevanto {

RecoveryFile::RecoveryFile(std::string path) : path_(std::move(path)) {
    left_over_ = Enabled() && FileExists(path_);
}

void RecoveryFile::Start(const Tournament& t) {
    if (Enabled()) last_ = EncodeDataFile(t);
}

RecoveryFile::Outcome RecoveryFile::Write(const Tournament& t) {
    if (!Enabled()) return Outcome::kUnchanged;
    std::string bytes = EncodeDataFile(t);
    if (bytes == last_ && !failing_) return Outcome::kUnchanged;
    if (AtomicSave(path_, bytes, {}, SaveSync::kNoSync) != SaveResult::kSaved) {
        Outcome outcome = failing_ ? Outcome::kStillFailing : Outcome::kFailed;
        failing_ = true;
        return outcome;
    }
    last_ = std::move(bytes);
    written_ = true;
    failing_ = false;
    return Outcome::kWritten;
}

void RecoveryFile::WriteAtExit(const Tournament& t) {
    const bool round_being_made = t.pairing_open && t.rounds_complete == t.current_round;
    if (!round_being_made) Write(t);
}

void RecoveryFile::Quit(const Tournament& t) {
    if (!Enabled()) return;
    // A tournament retrieved from the recovery file itself counts as saved,
    // yet the recovery file is then its only copy: it stays.
    const std::size_t part = path_.find_last_of('/') + 1;  // npos + 1 = 0
    const std::string stem = path_.substr(part, path_.find('.', part) - part);
    const bool from_recovery = t.file_base_name.View() == stem;
    if (t.data_saved && written_ && !from_recovery) {
        std::remove(path_.c_str());
        return;
    }
    Write(t);
}

}  // namespace brevanto
