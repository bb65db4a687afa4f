#include "files/data_dialogues.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "ui/toolkit.h"
#include "files/activities.h"
#include "files/data_file.h"

namespace brevanto {

namespace {

constexpr int kFileNameLength = 64;
constexpr std::size_t kDirectoryNames = 32;
constexpr std::size_t kDirectoryNameLength = 20;

// An empty mask lists everything; a mask without any "." gets "*.*", so
// that a drive or directory ("a:", "c:\tour\") lists everything in it. A
// dot anywhere, a directory's included, leaves the mask as typed (a mask
// ending in a separator still lists the whole directory).
std::string CompleteMask(std::string mask) {
    if (mask.empty()) return "*.*";
    if (mask.find('.') == std::string::npos) mask += "*.*";
    return mask;
}

void DrawRetrievePrompt(App& app) {
    SetWindow(app, kFullScreen);
    SetColorRole(app, kLighted);
    PromptLine(app, Centered("HOME = Recently-used filenames    F6 = Directory"));
    SetColorRole(app, kNormal);
    AskOnDialogueLine(app, " Enter name of file to read: ");
}

void ReadTournament(App& app, const std::string& name, const std::string& path) {
    Tournament& t = app.t;
    std::string bytes;
    if (!ReadFileBytes(path, kMaxDataFileBytes, bytes)) {
        // Nothing was read, so the tournament in memory is kept.
        t.message_line = "Cannot open " + name + ".";
        return;
    }
    std::unique_ptr<Tournament> fresh(new (std::nothrow) Tournament());
    ReadReport report;
    if (fresh) {
        report = DecodeDataFile(bytes, *fresh);
    } else {
        report.status = ReadStatus::kOutOfMemory;
    }
    ResetTournament(t, app.rng.Below(2));
    if (report.status != ReadStatus::kOk) {
        t.message_line = ReadErrorMessage(report.status);
        return;
    }
    TakeStoredState(t, *fresh);
    // A recovery file: the event takes its own name back, and its data are
    // in no data file of the director's.
    std::string own_name;
    if (ReadEventName(path, own_name)) {
        if (!own_name.empty()) SetFileNames(t, own_name);
        t.data_saved = 0;
    } else {
        SetFileNames(t, name);
    }
    t.message_line = std::to_string(t.player_count) + " players through " + std::to_string(t.rounds_complete) +
                     " round(s) read in.";
}

}  // namespace

void SaveTournament(App& app, const WriteFault& fault) {
    Tournament& t = app.t;
    const std::string offered = DefaultSaveName(t);
    std::string name = offered;
    AskOnDialogueLine(app, " Enter name of file to save : ");
    bool cancelled = false;
    LineEditor(app, name, cancelled, true, kFileNameLength, "", kFileNameForbidden);
    if (!cancelled && name.empty()) name = offered;
    if (cancelled || name.empty()) {
        t.message_line = "Save cancelled.";
        return;
    }
    RememberFileName(t, name);
    const std::string path = LocalPath(name);
    if (FileExists(path)) {
        SetWindow(app, kFullScreen);
        SetColorRole(app, kLighted);
        PromptLine(app, Centered("Overwrite old " + name + " (y/n)?"));
        SetColorRole(app, kNormal);
        if (!AskYesNo(app)) {
            t.message_line = "Save cancelled.";
            return;
        }
    }
    // The state as the activity found it, already encoded (and checked) for
    // the recovery file, is written as it is; nothing the dialogue changed
    // so far is in the file's bytes. Builds that check themselves make sure.
    std::string encoded;
    const std::string* bytes = app.state_bytes;
    if (bytes && (kDebugBuild || app.check_invariants) && *bytes != EncodeDataFile(t)) {
        std::fprintf(stderr, "brevanto: the recovery file's bytes are not the state being saved\n");
        std::abort();
    }
    if (!bytes) {
        // A state that would not read back is not written: the old file stays.
        if (std::string refusal = SaveRefusal(t); !refusal.empty()) {
            t.message_line = refusal;
            return;
        }
        encoded = EncodeDataFile(t);
        bytes = &encoded;
    }
    switch (AtomicSave(path, *bytes, fault)) {
        case SaveResult::kOpenFailed: t.message_line = "Error opening file."; return;
        case SaveResult::kWriteFailed:
            SetFileNames(t, name);
            t.message_line = "Error writing to file.";
            return;
        case SaveResult::kSaved:
            SetFileNames(t, name);
            t.data_saved = 1;
            if (bytes == app.state_bytes) app.state_bytes_saved = true;
            t.message_line = name + " saved to disk.";
            return;
    }
}

void RetrieveTournament(App& app) {
    Tournament& t = app.t;
    Screen& s = app.scr();
    if (!t.data_saved) {
        SetWindow(app, kFullScreen);
        SetColorRole(app, kNormal);
        DrawDialogueBox(app);
        SetWindow(app, kDialogueLine);
        SetColorRole(app, kWarning);
        s.ClearWindow();
        s.Write(" Caution:  Save current data before going on (y/n)?");
        SetColorRole(app, kNormal);
        if (AskYesNo(app)) SaveTournament(app);
    }

    DrawRetrievePrompt(app);
    const int x = s.WhereX(), y = s.WhereY();
    std::string text;  // the recent name shown last, if any
    int shown = 0;
    int c = 0;
    for (;;) {
        c = app.con.ReadChar();
        // A character no file name holds is no first key either.
        if (IsPrintable(c) && !KeyAccepted(static_cast<char>(c), "", kFileNameForbidden)) continue;
        if (c != 0) break;
        int code = app.con.ReadChar();
        if (code == key::kHome && t.recent_count > 0) {
            shown = shown % std::min<int>(t.recent_count, 10) + 1;
            text = t.recent_files[shown].Str();
        } else if (code == key::kF1 + 5) {
            ShowDirectory(app, false);
            DrawRetrievePrompt(app);
        } else {
            break;
        }
        s.GotoXY(x, y);
        s.ClearEol();
        s.Write(text);
    }
    SetWindow(app, kFullScreen);
    ClearPromptLine(app);
    SetWindow(app, kDialogueLine);
    SetColorRole(app, kNormal);

    bool cancelled = c == key::kEscape;
    if (!cancelled) {
        if (IsPrintable(c))
            text.assign(1, static_cast<char>(c));
        else if (c == key::kBackspace && !text.empty())
            text.pop_back();
        if (c != key::kEnter) {
            s.GotoXY(x, y);
            s.ClearEol();
            LineEditor(app, text, cancelled, false, kFileNameLength, "", kFileNameForbidden);
        }
    }
    if (cancelled || text.empty()) {
        t.message_line = "Retrieve cancelled.";
        return;
    }
    if (IsResetKeyword(text)) {
        ResetTournament(t, app.rng.Below(2));
        t.message_line = "Data has been reset.";
        return;
    }
    // A name that differs from the one file on the disk only in case reads
    // that file, and the event takes its name as the disk spells it.
    if (!NameTaken(LocalPath(text))) {
        if (std::string on_disk = NameIgnoringCase(text); !on_disk.empty()) text = std::move(on_disk);
    }
    RememberFileName(t, text);
    const std::string path = LocalPath(text);
    // A folder or a symbolic link loop is there, and cannot be opened.
    if (!NameTaken(path)) {
        t.message_line = "Cannot find " + text + ".";
        return;
    }
    ReadTournament(app, text, path);
}

void ShowDirectory(App& app, bool from_main_menu) {
    Tournament& t = app.t;
    Screen& s = app.scr();
    t.message_line.clear();
    SetColorRole(app, kNormal);
    AskOnDialogueLine(app, " Enter mask, if any: ");
    s.ClearEol();
    std::string mask;
    bool cancelled = false;
    LineEditor(app, mask, cancelled, false, kFileNameLength, "", "");
    if (cancelled) {
        SetWindow(app, kDialogueLine);
        return;
    }
    const std::vector<std::string> names = FindFiles(CompleteMask(mask), kDirectoryNames);

    SetWindow(app, kDirectoryArea);
    SetColorRole(app, kHeader);
    s.ClearWindow();
    static constexpr int kColumns[4] = {1, 20, 40, 60};
    for (std::size_t k = 0; k < names.size(); ++k) {
        s.GotoXY(kColumns[k % 4], static_cast<int>(k / 4) + 1);
        s.Write(std::string_view(names[k]).substr(0, kDirectoryNameLength));
    }
    SetColorRole(app, kLighted);
    if (from_main_menu) {
        SetWindow(app, kDialogueLine);
        s.ClearWindow();
        s.Write("         Press any key to return to the main menu.");
        WaitAnyKey(app);
        SetWindow(app, kDialogueLine);
        s.ClearWindow();
    }
}

void RunSave(App& app) { SaveTournament(app); }
void RunRetrieve(App& app) { RetrieveTournament(app); }
void RunDirectory(App& app) { ShowDirectory(app, true); }

}  // namespace brevanto
