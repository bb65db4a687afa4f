/*
 * Carries report bytes to a printer, file, memory string or the screen. Opening only records the
 * destination in kind_; the first write that has bytes calls Start, and started_ tells Close
 * whether there is anything to close. A failure is latched in failed_: later writes are dropped,
 * and BeforeItem or EndListing closes the output and tells the user. The pickers turn a key into
 * an open Listing, while ScreenPager serves the screen lists that do without one.
 */
#include "reports/listing.h"

#include <algorithm>
#include <cctype>

#include "ui/toolkit.h"
#include "platform/files.h"

namespace brevanto {

namespace {


}  // namespace

// ---------------------------------------------------------------------------
// Opening and closing

Listing::~Listing() {
    if (IsOpen()) Close();
}

bool Listing::OpenPrinter() {
    if (IsOpen()) Close();
    // Close leaves failed_ standing so that Failed still answers afterwards; each opening has to
    // clear it, or Write would drop everything.
    failed_ = false;
    if (!PrinterReady(app_)) {
        app_.t.message_line = "Printer error.";
        return false;
    }
    kind_ = OutputDestination::kPrinter;
    return true;
}

bool Listing::OpenFile(const std::string& name, bool append) {
    if (IsOpen()) Close();
    failed_ = false;
    // Names are typed as on DOS ("c:\\lists\\stand.txt") or as local paths.
    std::string path = LocalPath(name);
    // A name that plainly cannot be written (a folder, a missing or
    // read-only folder, a read-only file) fails now, with nothing written; a
    // failure of the open itself (a full disk) shows at the first write.
    if (!MayWrite(path)) {
        app_.t.message_line = "I/O failure.";
        return false;
    }
    path_ = std::move(path);
    append_ = append;
    // IsOpen looks at kind_, so it is set only once the check has passed; after a refusal the
    // listing stays closed.
    kind_ = OutputDestination::kTextFile;
    return true;
}

bool Listing::Start() {
    switch (kind_) {
        case OutputDestination::kPrinter:
            // The port may still refuse the job after answering ready (the
            // spooler is gone, the device vanished); that is reported, never
            // taken as printed.
            started_ = app_.printer.Open();
            break;
        case OutputDestination::kTextFile:
            // Binary mode, so the CR LF pairs are stored as given on every platform.
            file_ = std::fopen(path_.c_str(), append_ ? "ab" : "wb");
            started_ = file_ != nullptr;
            break;
        default: started_ = true; break;
    }
    // Latching the failure keeps Write from trying to open the output again for each following
    // piece of text.
    if (!started_) failed_ = true;
    return started_;
}

void Listing::OpenScreen() {
    if (IsOpen()) Close();
    failed_ = false;
    kind_ = OutputDestination::kScreen;
}

void Listing::OpenMemory(std::string& into) {
    if (IsOpen()) Close();
    failed_ = false;
    memory_ = &into;
    kind_ = OutputDestination::kMemory;
}

bool Listing::Close() {
    bool ok = true;
    // An output never written to was never opened: nothing to close.
    if (!started_) {
        kind_ = OutputDestination::kCancelled;
        return true;
    }
    started_ = false;
    switch (kind_) {
        case OutputDestination::kPrinter: ok = app_.printer.Close(); break;
        case OutputDestination::kTextFile:
            if (file_) {
                ok = std::fflush(file_) == 0;
                // fclose stands before `&& ok` so that it runs even when the flush failed;
                // otherwise the file would stay open.
                ok = (std::fclose(file_) == 0) && ok;
                file_ = nullptr;
            }
            break;
        case OutputDestination::kMemory: memory_ = nullptr; break;
        default: break;
    }
    // From here IsOpen is false and the destination forgotten, so a caller that needs it for a
    // message saves it before closing.
    kind_ = OutputDestination::kCancelled;
    return ok;
}

void Listing::Abandon() {
    if (IsOpen()) Close();
}

void Listing::LeaveFailureMessage(OutputDestination kind) {
    app_.t.message_line = kind == OutputDestination::kPrinter ? "Printer error." : "I/O failure.";
}

// ---------------------------------------------------------------------------
// Writing

void Listing::Write(std::string_view bytes) {
    // An empty text does not start the output, so it creates no file. An empty Line still does,
    // through its CR LF.
    if (!IsOpen() || failed_ || bytes.empty()) return;
    if (!started_ && !Start()) return;
    switch (kind_) {
        case OutputDestination::kPrinter:
            if (!app_.printer.Write(bytes)) failed_ = true;
            break;
        case OutputDestination::kTextFile:
            // The C library buffers these bytes, so a full disk may show only at the flush in
            // Close.
            if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) failed_ = true;
            break;
        case OutputDestination::kMemory: memory_->append(bytes); break;
        case OutputDestination::kScreen:
            // A page break means nothing on the screen.
            for (char c : bytes)
                if (c != '\f') app_.scr().Put(static_cast<unsigned char>(c));
            break;
        default: break;
    }
}

void Listing::Reserve(std::size_t bytes) {
    // reserve takes a total size, so what the string already holds is added.
    if (kind_ == OutputDestination::kMemory && !failed_) memory_->reserve(memory_->size() + bytes);
}

void Listing::UncountedLine(std::string_view text) {
    Write(text);
    Write("\r\n");
}

void Listing::Line(std::string_view text) {
    UncountedLine(text);
    // Adds one whatever the text holds; line ends inside the text have to be added with
    // CountLines.
    ++line_count_;
}

void Listing::ItemSpacing() {
    if (app_.t.options.extra_spacing) Line();
}

// ---------------------------------------------------------------------------
// The frame

void Listing::BeginListing() { BeginListing(app_.t.options.page_eject != 0); }

void Listing::BeginListing(bool form_feed) {
    AskOnDialogueLine(app_, "           Dumping....  Hit ESC to abort.");
    SetWindow(app_, kFullScreen);
    SetColorRole(app_, kNormal);
    line_count_ = 0;
    finished_ = false;
    // This goes through Write, so it already creates the file or starts the print job; without it
    // that waits for the first line.
    if (form_feed) FormFeed();
}

bool Listing::BeforeItem() { return BeforeItem(app_.t.options.body_lines); }

bool Listing::BeforeItem(int body_line_limit) {
    if (!IsOpen()) return false;
    if (failed_) {
        // The output stopped taking text (disk full, printer gone): the rest
        // of the listing is not written and the director is told.
        OutputDestination kind = kind_;
        Close();
        LeaveFailureMessage(kind);
        return false;
    }
    // The key is read only when one is waiting, so the listing never stops for input. One key at
    // most is taken per item.
    if (app_.con.KeyPressed()) {
        if (app_.con.ReadKey() == key::kEscape) {
            Close();
            app_.t.message_line = "Dumping aborted.";
            return false;
        }
    }
    // Tested only between items, so an item of several lines is not split and may run past the
    // limit. With a limit of 54, 4 heading lines and one line per item, the count is 54 before
    // item 51, which is still written; at 55 the page breaks before item 52.
    if (app_.t.options.page_eject && line_count_ > body_line_limit) {
        line_count_ = 0;
        FormFeed();
    }
    return true;
}

bool Listing::EndListing() {
    if (!IsOpen()) return false;
    OutputDestination kind = kind_;
    bool ok = !failed_;
    // Close comes first in the expression so that the output is closed even after a failed write.
    ok = Close() && ok;
    finished_ = ok;
    if (ok)
        app_.t.message_line = "Finished dumping.";
    else
        LeaveFailureMessage(kind);
    return ok;
}

// ---------------------------------------------------------------------------
// Pickers

OutputDestination PickDestination(App& app) {
    int k = AskChoice(app, "    S - Screen   P - Printer   T - Textfile   ESC - Cancel", "Pick a destination. [S]",
                      "SPT\x1b", 'S');
    ClearPromptLine(app);
    // Esc, the one other key offered, falls through to kCancelled.
    return k == 'S' ? OutputDestination::kScreen
           : k == 'P' ? OutputDestination::kPrinter
           : k == 'T' ? OutputDestination::kTextFile
                      : OutputDestination::kCancelled;
}

bool PickPrintDestination(App& app, Listing& out) {
    int k = AskChoice(app, "       P - Printer        T - Textfile       ESC - Cancel", "Pick a destination. [P]",
                      "PT\x1b", 'P');
    ClearPromptLine(app);
    if (k == key::kEscape) {
        app.t.message_line = "Dump cancelled.";
        return false;
    }
    return OpenListingOutput(app, k == 'P' ? OutputDestination::kPrinter : OutputDestination::kTextFile, out);
}

DumpFileChoice AskDumpFile(App& app) {
    DumpFileChoice choice;
    AskOnDialogueLine(app, " Enter name of file to dump to:  ");
    std::string name;
    bool cancelled = false;
    LineEditor(app, name, cancelled, false, 64, "", kFileNameForbidden);
    SetWindow(app, kFullScreen);
    if (cancelled) {
        choice.cancelled = true;
        return choice;
    }
    // The name stays as typed because OpenFile converts it to a local path itself. A name not yet
    // on file needs no question and goes back with append false.
    choice.name = name;
    if (name.empty() || !FileExists(LocalPath(name))) return choice;

    SetColorRole(app, kLighted);
    PromptLine(app, Centered(name + " already on file.  O=Overwrite, A=Append, Esc=Cancel. [O]"));
    SetColorRole(app, kNormal);
    int k = ReadOfferedKey(app, "OA\x1b", 'O');
    choice.append = k == 'A';
    choice.cancelled = k == key::kEscape;
    ClearPromptLine(app);
    return choice;
}

void ShowOrWrite(App& app, OutputDestination dest, const std::function<void()>& show,
                 const std::function<void(Listing&)>& write) {
    if (dest == OutputDestination::kScreen) {
        show();
        return;
    }
    // The listing lives only for this call, so its destructor closes the output when `write`
    // returns early. A cancelled destination is refused by OpenListingOutput, and nothing is
    // written.
    Listing out(app);
    if (OpenListingOutput(app, dest, out)) write(out);
}

bool OpenListingOutput(App& app, OutputDestination dest, Listing& out, std::string_view dump_cancelled) {
    switch (dest) {
        case OutputDestination::kPrinter: return out.OpenPrinter();
        case OutputDestination::kTextFile: {
            DumpFileChoice f = AskDumpFile(app);
            // An empty name counts as a cancel, so OpenFile is not reached without a name.
            if (f.cancelled || f.name.empty()) {
                app.t.message_line = std::string(dump_cancelled);
                return false;
            }
            return out.OpenFile(f.name, f.append);
        }
        case OutputDestination::kScreen: out.OpenScreen(); return true;
        default: return false;
    }
}

// ---------------------------------------------------------------------------
// Screen pager

void ScreenPager(App& app, int& next_index, bool& done, int last_index) {
    Screen& s = app.scr();
    // After 20 rows the cursor is on row 21 and the wait begins; a shorter last page waits because
    // the index has passed the last player.
    if (s.WhereY() <= 20 && next_index <= last_index) return;
    for (;;) {
        int k = app.con.ReadKey();
        if (k == key::kEscape) {
            done = true;
            return;
        }
        // Past the last player PgDn is ignored, which leaves PgUp and Esc.
        if (k == Ext(key::kPgDn) && next_index <= last_index) {
            s.ClearWindow();
            s.GotoXY(1, 1);
            return;
        }
        if (k == Ext(key::kPgUp) && next_index > 21) {
            // The index is already one past the page shown, so 40 back is the start of the page
            // before: 41 gives 1. From a short last page of 45 players the index is 46 and gives
            // 6, showing players 6 to 25; PgUp again, from 26, is held at 1.
            next_index = std::max(1, next_index - 40);
            s.ClearWindow();
            s.GotoXY(1, 1);
            return;
        }
    }
}

}  // namespace brevanto
