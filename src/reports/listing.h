// The one output path of every printed or dumped report: the destination
// pickers, the text-file prompt, opening the printer or the file, and the
// listing frame (progress line, Esc abort between items, page ejection by
// line count, extra spacing, the closing message).
//
// A report is handed an open Listing and writes its lines through it:
//
//   Listing out(app);
//   if (!PickPrintDestination(app, out)) return;   // message already set
//   out.BeginListing();
//   out.Line(Centered(title)); ...                 // headings
//   out.SetHeadingLines(8);
//   for (each item) {
//       if (!out.BeforeItem()) return;             // Esc or output failure
//       out.Line(item_text);
//       out.ItemSpacing();                         // where the report wants it
//   }
//   out.EndListing();                              // "Finished dumping."
//
// Opening only chooses the output: the file is created, truncated or
// appended to, and the print job started, when the report writes its first
// bytes. A report that ends before that (a later question cancelled, "No
// data to show.") leaves the disk and the printer as they were.
//
// Listings are code page 437 bytes; every line ends with CR LF and a page
// break is the single byte 12 with no line end after it. Nothing here is
// global: the state of one listing lives in its Listing object.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "ui/app.h"
#include "reports/printer_port.h"

namespace brevanto {

// Where a report goes; kCancelled is Esc at a picker.
enum class OutputDestination : char {
    kScreen = 'S',
    kPrinter = 'P',
    kTextFile = 'T',
    kMemory = 'M',  // a string in memory (the command-line reports)
    kCancelled = 27,
};

// The answer to the text-file prompt.
struct DumpFileChoice {
    std::string name;        // as typed, relative to the current directory
    bool append = false;     // the file exists and A was chosen
    bool cancelled = false;  // Esc in the editor or at the existing-file question
};

// One listing output and the frame's state (line count, failure).
class Listing {
public:
    explicit Listing(App& app) : app_(app) {}
    ~Listing();  // closes an output still open, leaving no message
    Listing(const Listing&) = delete;
    Listing& operator=(const Listing&) = delete;

    // --- Opening (normally done by the pickers below) ---

    // Tests the printer; the job starts at the first write. When it is not
    // ready leaves "Printer error." and returns false (nothing sent).
    bool OpenPrinter();
    // Chooses the file, created or truncated, or appended to, at the first
    // write. When it plainly cannot be written (a folder, a missing or
    // read-only folder, a read-only file) leaves "I/O failure." and returns
    // false (nothing written).
    bool OpenFile(const std::string& name, bool append);
    // The screen itself, written through the same interface (pairing cards
    // shown on the screen).
    void OpenScreen();
    // A string that collects the bytes as a text file would receive them;
    // it must outlive the listing.
    void OpenMemory(std::string& into);
    bool IsOpen() const { return kind_ != OutputDestination::kCancelled; }
    // The destination of the open output (kCancelled when none is open).
    OutputDestination Destination() const { return kind_; }

    // --- The frame ---

    // Progress line in the dialogue box, then a form feed when PageEject is on.
    void BeginListing();
    // The same with the opening form feed decided by the report (one that
    // never starts with a form feed passes false).
    void BeginListing(bool form_feed);
    // The line count after the report's headings.
    void SetHeadingLines(int count) { line_count_ = count; }
    // Before each item: a typed-ahead Esc aborts ("Dumping aborted.", output
    // closed), any other waiting key is swallowed; a write that failed
    // earlier stops the listing too ("Printer error." / "I/O failure.",
    // output closed). Then the page is ejected when PageEject is on and the
    // count exceeds BodyLines. True: write the item; false: stop at once.
    bool BeforeItem();
    // As BeforeItem, with the report's own limit for the page break
    // (BeforeItem uses BodyLines).
    bool BeforeItem(int body_line_limit);
    // Adds lines written with Write or UncountedLine to the count.
    void CountLines(int count) { line_count_ += count; }
    // The empty line after an item when ExtraSpacing is on (counted).
    void ItemSpacing();
    // Closes the output and leaves "Finished dumping.", or, when a write or
    // the close failed, "Printer error." (printer) / "I/O failure." (file);
    // true only when everything reached the output.
    bool EndListing();
    // Closes the output without a message (a report that stops early).
    void Abandon();

    // --- Writing ---

    // The text and CR LF; adds 1 to the line count.
    void Line(std::string_view text = {});
    // The text and CR LF, not counted.
    void UncountedLine(std::string_view text = {});
    // Raw bytes, not counted (no line end added).
    void Write(std::string_view bytes);
    // Room for about `bytes` more in a memory output, for a report that
    // knows roughly how much it writes (the string is then not regrown and
    // copied as it fills); nothing for the other outputs.
    void Reserve(std::size_t bytes);
    // A page break: byte 12 alone, not counted.
    void FormFeed() { Write("\f"); }

    int LineCount() const { return line_count_; }
    // A write to the output has failed (the rest of the listing is dropped).
    bool Failed() const { return failed_; }
    // EndListing closed the output with everything in it: the report was
    // written whole (what "Finished dumping." tells the director).
    bool Finished() const { return finished_; }

private:
    // Opens the chosen file or starts the print job (first write); false,
    // and the listing failed, when that is refused.
    bool Start();
    // Closes the output; false when the close itself failed.
    bool Close();
    // "Printer error." for the printer, "I/O failure." for a file.
    void LeaveFailureMessage(OutputDestination kind);

    App& app_;
    OutputDestination kind_ = OutputDestination::kCancelled;
    std::FILE* file_ = nullptr;
    std::string path_;       // the chosen file (local path)
    bool append_ = false;
    bool started_ = false;   // the file is open or the job started
    std::string* memory_ = nullptr;
    bool failed_ = false;
    bool finished_ = false;
    int line_count_ = 0;
};

// Screen, printer or text file: "Pick a destination. [S]"; Enter is S.
OutputDestination PickDestination(App& app);

// Printer or text file ("Pick a destination. [P]", Enter is P), and opens
// the chosen output in `out`. False when cancelled or failed, with
// "Dump cancelled.", "Printer error." or "I/O failure." in MessageLine.
bool PickPrintDestination(App& app, Listing& out);

// The text-file name prompt and, for an existing file, the overwrite or
// append question.
DumpFileChoice AskDumpFile(App& app);

// The sequence after PickDestination for P (printer test and open) and T
// (AskDumpFile and the open). False, with the message set, when nothing was
// opened; `dump_cancelled` is the message for a cancelled or empty name
// (the pairing cards leave it without the full stop).
bool OpenListingOutput(App& app, OutputDestination dest, Listing& out,
                       std::string_view dump_cancelled = "Dump cancelled.");

// A report sent where PickDestination chose: on the screen through `show`,
// otherwise written by `write` into a listing opened by OpenListingOutput
// (nothing written when that fails or is cancelled).
void ShowOrWrite(App& app, OutputDestination dest, const std::function<void()>& show,
                 const std::function<void(Listing&)>& write);

// The page-up/page-down wait of the screen lists: a framed window of 21 rows,
// 20 players to a page, one per row. Call it after each row is written, with
// the index of the next player to show and the last player's index; it waits
// only when the cursor has moved below row 20 of the current window or the
// index has passed the last player. PgDn (players remain) clears the window
// and goes on; PgUp (not the first page: next index above 21) moves the
// index back 40 (at least to 1) and clears the window; Esc sets `done`.
void ScreenPager(App& app, int& next_index, bool& done, int last_index);

}  // namespace brevanto
