#include "files/profile_dialogues.h"

#include <cstdio>
#include <memory>

#include "ui/toolkit.h"
#include "files/profile.h"
#include "platform/files.h"

namespace brevanto {

namespace {

constexpr int kProfileNameLength = 64;

// Reads the file 4 KiB at a time through the profile reader, so only the
// characters of each line that count are ever held, whatever the file's
// size. False when the file cannot be opened.
bool ReadProfileStream(const std::string& path, ProfileSettings& settings, ProfileRead& result) {
    InputFile f = OpenRegularFile(path);
    if (!f) return false;
    ProfileReader reader(settings);
    char buffer[4096];
    for (;;) {
        std::size_t got = std::fread(buffer, 1, sizeof buffer, f.get());
        if (got == 0 || !reader.Feed(std::string_view(buffer, got))) break;
    }
    result = reader.Finish(settings);
    return true;
}

}  // namespace

bool AskProfileName(App& app, std::string& name) {
    AskOnDialogueLine(app, "  Enter the profile file name: ");
    name.clear();
    bool cancelled = false;
    LineEditor(app, name, cancelled, false, kProfileNameLength, "", kFileNameForbidden);
    if (cancelled || name.empty()) {
        app.t.message_line = "Cancelled.";
        return false;
    }
    return true;
}

ProfileFileRead LoadProfileFile(Tournament& t, const std::string& path) {
    ProfileFileRead read;
    if (!FileExists(path)) {
        read.status = ProfileFileStatus::kMissing;
        return read;
    }
    ProfileSettings settings = TakeProfileSettings(t);
    ProfileRead result;
    if (!ReadProfileStream(path, settings, result)) {
        read.status = ProfileFileStatus::kCannotOpen;
        return read;
    }
    if (!result.ok()) {
        read.status = ProfileFileStatus::kBadLine;
        read.error_line = result.error_line;
        return read;
    }
    PutProfileSettings(t, settings);
    read.colors_read = result.colors_read;
    return read;
}

std::string ProfileReadMessage(const ProfileFileRead& read, const std::string& name, bool startup) {
    switch (read.status) {
        case ProfileFileStatus::kRead: return "Profile file read in.";
        case ProfileFileStatus::kMissing: return startup ? std::string() : "Cannot find " + name + ".";
        case ProfileFileStatus::kCannotOpen: return "Error opening file.";
        case ProfileFileStatus::kBadLine:
            return "Error reading profile at line " + std::to_string(read.error_line) + ".";
    }
    return {};
}

bool ReadProfileFile(App& app, const std::string& name, const std::string& path, bool startup) {
    const ProfileFileRead read = LoadProfileFile(app.t, path);
    // A profile missing at start-up leaves the message line as it was.
    if (!(startup && read.status == ProfileFileStatus::kMissing))
        app.t.message_line = ProfileReadMessage(read, name, startup);
    return read.colors_read;
}

bool ReadProfile(App& app) {
    std::string name;
    if (!AskProfileName(app, name)) return false;
    return ReadProfileFile(app, name, LocalPath(name), false);
}

void SaveProfile(App& app, const WriteFault& fault) {
    Tournament& t = app.t;
    std::string name;
    if (!AskProfileName(app, name)) return;
    const std::string path = LocalPath(name);
    if (FileExists(path)) {
        AskOnDialogueLine(app, "");
        SetColorRole(app, kLighted);
        app.scr().Write("  Overwrite old " + name + " (y/n)?");
        SetColorRole(app, kNormal);
        if (!AskYesNo(app)) {
            t.message_line = "Cancelled.";
            return;
        }
    }
    switch (AtomicSave(path, EncodeProfile(TakeProfileSettings(t)), fault)) {
        case SaveResult::kOpenFailed: t.message_line = "Error opening file."; return;
        // The old profile, if any, is still there as it was.
        case SaveResult::kWriteFailed: t.message_line = "Error writing to file."; return;
        case SaveResult::kSaved: t.message_line.clear(); return;
    }
}

// The profile read at start-up: swiss.pro in the current directory, or the
// file named with --profile.
// The main screen is drawn after it, so the colours read need nothing more.
void ReadStartupProfile(App& app, const std::string& path) { ReadProfileFile(app, path, path, true); }

}  // namespace brevanto
