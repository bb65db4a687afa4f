/*
 * Drives the director's program from its main menu, on a live console or from a key script.
 * RunProgram sets up the tournament and the recovery file, then hands over to MainMenu, whose Loop
 * calls Step for each key until quit_ is set. Step moves the bar or runs an activity, after which
 * it checks the state and writes the recovery file. The flags redraw_ and main_screen_stale tell
 * Loop whether to restore the saved menu image or draw everything again. RunHeadless wraps the
 * same program for scripts and writes the screens they captured.
 */
#include "shell/main_menu.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "ui/toolkit.h"
#include "files/activities.h"
#include "files/profile_dialogues.h"
#include "introduction/introduction.h"
#include "options/options_menu.h"
#include "pairing/activities.h"
#include "platform/files.h"
#include "platform/key_script.h"
#include "players/activities.h"
#include "reports/printer_port.h"
#include "results/activities.h"
#include "standings/activities.h"

namespace brevanto {

// The first number is the row inside the menu window; row 11 is left blank between the two groups.
// The position in the table is the menu index, so a changed order must also be made in RunEntry,
// in the key arithmetic of Step and in its wrap at 15.
const MenuEntry kMainMenu[16] = {
    {1, "F1", "  : Introduction"},
    {2, "F2", "  : Register players"},
    {3, "F3", "  : Save current data"},
    {4, "F4", "  : Retrieve data"},
    {5, "F5", "  : Make pairings"},
    {6, "F6", "  : Directory of files"},
    {7, "F7", "  : Show cross table"},
    {8, "F8", "  : Show pairings/Enter results"},
    {9, "F9", "  : Show standings"},
    {10, "F10", " : Withdraw/Delete/Reenter"},
    {12, "Shift-F5", " : Revise player data"},
    {13, "Shift-F6", " : Other options"},
    {14, "Shift-F7", " : Print/Dump cross table"},
    {15, "Shift-F8", " : Print/Dump pairings"},
    {16, "Shift-F9", " : Print/Dump standings"},
    {17, "Escape  ", " : Quit Brevanto"},
};

namespace {

constexpr Rect kMenuWindow{17, 5, 80, 22};
// It shares its top left corner with kMenuWindow, so ShowEntry reaches the same cells through
// either window.
constexpr Rect kMenuStateWindow{17, 5, 80, 21};

// The information page: at most 68 characters a line, so nothing wraps in
// the 69-column window inside the frame.
const char* const kInformation[] = {
    "",
    "                   Swiss-system tournament director",
    "",
    "  Brevanto pairs individual and team Swiss-system chess events",
    "  under US Chess conventions.  It registers the players, pairs",
    "  each round, takes the results board by board, and shows, prints",
    "  or writes to text files the pairings, the standings with eight",
    "  tie-break methods, cross tables and team standings.",
    "",
    "  On the main menu the function keys choose the activities; the",
    "  arrow keys move the bar and Enter runs the entry under it.",
    "  Escape asks whether to quit.",
    "",
    "  Save the tournament (F3) after every round: the data file holds",
    "  the whole event and can be retrieved (F4) at any point.",
    "",
};

}  // namespace

void MainMenu::TitleScreen() {
    SetWindow(app_, kFullScreen);
    SetColorRole(app_, kLighted);
    app_.scr().ClearWindow();
    BlockLetters(app_, "BREVANTO", 6, 6, static_cast<char>(220));
    HideCursor(app_);
    // The letters are shown before the sleep, so that they stand on the screen for those two
    // seconds.
    app_.con.Show();
    app_.clock.Sleep(2000);
    app_.scr().ClearWindow();
    DrawFrame(app_.scr(), 5, 3, 75, 21, kSingleFrame);
    SetWindow(app_, Rect{6, 4, 74, 21});
    for (const char* line : kInformation) {
        app_.scr().Write(line);
        app_.scr().Write("\r\n");
    }
    app_.scr().Write("      Press any key to continue.");
    HideCursor(app_);
    WaitAnyKey(app_);
}

// The profile is read before the menu is first drawn, so what it sets is already in force. At most
// one recovery message is chosen, data left by the last run coming first.
void MainMenu::StartUp(bool show_title, const std::string& profile) {
    if (show_title) TitleScreen();
    ReadStartupProfile(app_, profile);
    SetWindow(app_, kFullScreen);
    SetColorRole(app_, kNormal);
    app_.scr().ClearWindow();
    quit_ = false;
    app_.ui.main_screen_stale = false;
    app_.ui.menu_index = 0;
    ClearByeList(app_.t);
    // Told once, on the message line, with no key to press.
    if (recovery_ && !recovery_->Kept().empty() && recovery_->KeptFromLastRun())
        app_.t.message_line = "Unsaved data of the last run are in " + recovery_->Kept() + ".";
    else if (recovery_ && recovery_->SharesFolder())
        app_.t.message_line = "Another run is here: this run's recovery file is " + recovery_->Path() + ".";
    else if (recovery_ && recovery_->NoFreeName())
        app_.t.message_line = "Other runs hold every recovery file name: this run writes none.";
    // This comes last because it ends in ShowMenuState, which puts the message chosen above on the
    // screen.
    DrawMainScreen();
}

void MainMenu::DrawStatusLine() {
    Tournament& t = app_.t;
    SetWindow(app_, kFullScreen);
    SetColorRole(app_, kHeader);
    Screen& s = app_.scr();
    s.GotoXY(1, 1);
    s.Write(" Tournament Name : ");
    std::string name = t.file_base_name.Str();
    if (name.empty()) name = "--none";
    // The heading takes 19 columns, so the longest name and its full stop end at column 36, well
    // left of the count at column 52.
    if (name.size() > 16) name.resize(16);
    s.Write(name);
    s.Write(".");
    // Clears what a longer name left behind; it would wipe the player count too if it came after
    // it.
    s.ClearEol();
    s.GotoXY(52, 1);
    s.Write("Active Players : " + std::to_string(ActivePlayers(t)) + ".");
    SetColorRole(app_, kNormal);
}

// The caller must have set a menu window, since the row counts from its top, and must pass an
// index from 0 to 15, which is not checked here. The colour is left at kNormal.
void MainMenu::ShowEntry(int index, bool highlighted) {
    const MenuEntry& e = kMainMenu[index];
    Screen& s = app_.scr();
    s.GotoXY(2, e.row);
    SetColorRole(app_, highlighted ? kHeader : kLighted);
    s.Write(e.label);
    SetColorRole(app_, highlighted ? kHeader : kNormal);
    s.Write(e.text);
    SetColorRole(app_, kNormal);
}

void MainMenu::DrawMainScreen() {
    SetColorRole(app_, kNormal);
    SetWindow(app_, kFullScreen);
    app_.scr().ClearWindow();
    DrawStatusLine();
    DrawFrame(app_.scr(), 13, 3, 67, 23, kSingleFrame);
    SetWindow(app_, kMenuWindow);
    for (int i = 0; i < 16; ++i) ShowEntry(i, false);
    // The image is taken while no entry is highlighted, so that after a restore ShowMenuState has
    // only to light the current one.
    saved_ = app_.scr().SaveRows();
    ShowMenuState();
}

// Finishes each redraw: lights the current entry, shows the message and leaves the menu window
// set, which the ShowEntry calls in Step rely on.
void MainMenu::ShowMenuState() {
    Tournament& t = app_.t;
    SetWindow(app_, kMenuStateWindow);
    ShowEntry(app_.ui.menu_index, true);
    SetWindow(app_, kFullScreen);
    redraw_ = false;
    // A pending I/O error is reported once and takes the place of whatever message the activity
    // left.
    if (t.io_error_pending) {
        t.io_error_pending = false;
        t.message_line = "I/O error.";
    }
    ShowMessageRow(app_, t.message_line);
    SetWindow(app_, kMenuWindow);
    SetColorRole(app_, kNormal);
    HideCursor(app_);
}

std::string MainMenu::QuitQuestion() const {
    const std::string question = "Quit now (y/n)?";
    if (!recovery_) return question;
    const bool unsaved = !app_.t.data_saved;
    // This case is tested first: when unsaved data could not be written, naming an older kept file
    // alone would mislead the director.
    if (unsaved && (recovery_->Failing() || recovery_->NoFreeName()))
        return "Unsaved data are in no file.  " + question;
    if (!recovery_->Kept().empty())
        return (recovery_->KeptFromLastRun() ? "Unsaved data of the last run are in " : "Unsaved data are kept in ") +
               recovery_->Kept() + ".  " + question;
    return question;
}

void MainMenu::AskQuit() {
    SetWindow(app_, kFullScreen);
    app_.scr().ClearWindow();
    SetColorRole(app_, kWarning);
    PromptLine(app_, Centered(QuitQuestion()));
    SetColorRole(app_, kNormal);
    if (AskYesNo(app_)) {
        quit_ = true;
        // Chosen from the menu, quitting arrives with redraw_ already set by Step, so it is
        // cleared here.
        redraw_ = false;
    } else {
        // The question wiped the screen, and after the Escape key nothing else has asked for a
        // redraw.
        redraw_ = true;
    }
}

// The cases are positions in kMainMenu, not its row numbers: "Revise player data" stands on row 12
// but is case 10.
void MainMenu::RunEntry(int index) {
    switch (index) {
        case 0: RunIntroduction(app_); break;
        case 1: RunRegistration(app_); break;
        case 2: RunSave(app_); break;
        case 3: RunRetrieve(app_); break;
        case 4: RunMakePairings(app_); break;
        case 5: RunDirectory(app_); break;
        case 6: RunShowCrossTable(app_); break;
        case 7: RunPairingsAndResults(app_); break;
        case 8: RunShowStandings(app_); break;
        case 9: RunWithdrawDeleteReenter(app_); break;
        case 10: RunRevisePlayerData(app_); break;
        case 11: RunOtherOptions(app_); break;
        case 12: RunPrintCrossTable(app_); break;
        case 13: RunPrintPairings(app_); break;
        case 14: RunPrintStandings(app_); break;
        case 15: AskQuit(); break;
        default: break;
    }
}

// Handles one key press. A special key arrives as 0 followed by its code, so it takes two reads;
// other characters except Escape and Enter are ignored.
void MainMenu::Step() {
    Tournament& t = app_.t;
    int c = app_.con.ReadChar();
    if (c == key::kEscape) {
        AskQuit();
        return;
    }
    if (c != 0 && c != key::kEnter) return;
    int code = key::kEnter;
    if (c == 0) {
        // The old entry is put out before the index moves; the call after the key tests lights the
        // new one, or the same one again if the key meant nothing.
        ShowEntry(app_.ui.menu_index, false);
        code = app_.con.ReadChar();
        if (code >= key::kF1 && code <= key::kF10) {
            app_.ui.menu_index = static_cast<std::uint8_t>(code - key::kF1);
        } else if (code >= key::kShiftF5 && code <= key::kShiftF9) {
            // Shift-F5 gives index 10 and Shift-F9 gives 14. Index 15, quitting, has no function
            // key and is reached by the bar or by Escape.
            app_.ui.menu_index = static_cast<std::uint8_t>(10 + code - key::kShiftF5);
        } else if (code == key::kDown) {
            app_.ui.menu_index = static_cast<std::uint8_t>(app_.ui.menu_index == 15 ? 0 : app_.ui.menu_index + 1);
        } else if (code == key::kUp) {
            app_.ui.menu_index = static_cast<std::uint8_t>(app_.ui.menu_index == 0 ? 15 : app_.ui.menu_index - 1);
        }
    }
    ShowEntry(app_.ui.menu_index, true);
    // Arrow keys only move the bar. Shift-F1 is no menu entry: it leaves the index alone and
    // ejects a printer page.
    bool runs = code == key::kEnter || (c == 0 && ((code >= key::kF1 && code <= key::kF10) ||
                                                   code == key::kShiftF1 ||
                                                   (code >= key::kShiftF5 && code <= key::kShiftF9)));
    if (runs) {
        redraw_ = true;
        if (c == 0 && code == key::kShiftF1) {
            t.message_line = EjectPage(app_) ? "" : "Printer error.";
        } else {
            // The recovery file's bytes are lent to the activity for this one run, and the flag is
            // reset so that only a save made during it counts.
            app_.state_bytes = recovery_ ? recovery_->CurrentBytes() : nullptr;
            app_.state_bytes_saved = false;
            RunEntry(app_.ui.menu_index);
            // What the recovery file holds is in a data file now.
            if (recovery_ && app_.state_bytes_saved) recovery_->NoteSaved();
            app_.state_bytes = nullptr;
            // Debug builds (the sanitizer runs among them) check the whole
            // state after every activity, so a broken rank is caught where
            // it was made; the key soak asks for the check in any build.
            std::string why;
            // The check stands before the recovery write, so a state that fails it never replaces
            // the recovery file's contents.
            if ((kDebugBuild || app_.check_invariants) && !CheckInvariants(t, &why)) {
                // With check_invariants set, the failure is thrown with the entry and the reason,
                // so a caller can report it; a debug run without it aborts.
                if (app_.check_invariants) throw InvariantBroken(app_.ui.menu_index, why);
                std::fprintf(stderr, "brevanto: invariant broken after menu entry %d: %s\n",
                             app_.ui.menu_index, why.c_str());
                std::abort();
            }
            // A failure is told once; the director's work goes on either way.
            // The activity's own message stays; a failure shows where it
            // left none, and the quit question tells of it.
            if (recovery_ && recovery_->Write(t) == RecoveryFile::Outcome::kFailed && t.message_line.empty())
                t.message_line = "Recovery file not written.";
            // The activity may have left any window or colour behind.
            SetWindow(app_, kMenuWindow);
            SetColorRole(app_, kNormal);
        }
    }
    HideCursor(app_);
}

void MainMenu::Loop() {
    while (!quit_) {
        Step();
        if (redraw_ && !quit_ && app_.ui.main_screen_stale) {
            // New colours: the saved image shows the old ones.
            app_.ui.main_screen_stale = false;
            // Draws every entry again and takes a new image for later restores.
            DrawMainScreen();
        } else if (redraw_ && !quit_) {
            // The activity may have changed the file name or the number of active players, so this
            // line is written afresh while the entries come from the image.
            DrawStatusLine();
            app_.scr().RestoreRows(saved_);
            ShowMenuState();
        }
    }
    SetWindow(app_, kFullScreen);
    app_.scr().ClearWindow();
}

int RunProgram(App& app, bool show_title, const std::string& profile) {
    app.ui.monochrome = app.con.Monochrome();
    // The option defaults depend on whether the console is monochrome, so that is asked first.
    SetOptionDefaults(app.t.options, app.ui.monochrome);
    if (!ResetTournament(app.t, app.rng.Below(2))) {
        SetWindow(app, kFullScreen);
        app.scr().ClearWindow();
        app.scr().Write(Centered("Sorry.  Not enough memory to run BREVANTO."));
        return 0;
    }
    RecoveryFile recovery(app.recovery_path);
    recovery.Start(app.t);
    // Ended from outside at a key wait: what is in memory goes to the
    // recovery file before the program ends.
    app.con.SetExitHook([&recovery, &app]() -> std::string {
        recovery.WriteAtExit(app.t);
        // The file is named only if it exists after the write, so the message never points to a
        // file that is not there.
        if (recovery.Enabled() && FileExists(recovery.Path())) return "unsaved data are in " + recovery.Path();
        return "data not saved since the last save are lost";
    });
    // Clears the hook however the function is left. It is declared after the recovery file and so
    // destroyed before it, which keeps the hook from using a dead reference.
    struct Unhook {
        Console& con;
        ~Unhook() { con.SetExitHook({}); }
    } unhook{app.con};
    MainMenu menu(app, &recovery);
    try {
        menu.StartUp(show_title, profile);
        menu.Loop();
    } catch (const KeysExhausted&) {
        // A script that runs out of keys skips the normal quit below, so the state is written here
        // before the exception goes on to the caller.
        recovery.WriteAtExit(app.t);
        throw;
    }
    recovery.Quit(app.t);
    return 0;
}

// Returns 2 when the script does not parse and 1 when a snapshot file cannot be written, otherwise
// the program's own code. Running out of keys is an ordinary end and gives 0.
int RunHeadless(const std::string& script_text, const HeadlessRun& run) {
    std::string error;
    auto events = ParseKeyScript(script_text, &error);
    if (!events) {
        std::cerr << "brevanto: " << error << "\n";
        return 2;
    }
    ScriptKeySource keys(std::move(*events));
    Console con(keys);
    auto tournament = std::make_unique<Tournament>();
    auto printer = PrinterFromEnvironment();
    NoWaitClock clock;
    Random rng(run.seeded ? run.seed : Random::TimeSeed());
    App app{*tournament, con, *printer, clock, rng, kRecoveryFileName};
    int code = 0;
    try {
        code = RunProgram(app, true, run.profile);
    } catch (const KeysExhausted&) {
        code = 0;
    }
    // The last screen is handed over before the snapshots are read below.
    keys.Finish(con.screen());
    auto write_all = [](const std::string& path, const std::vector<std::string>& snaps) {
        // An empty path means that this output was not asked for, which counts as success.
        if (path.empty()) return true;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (const auto& s : snaps) out << s;
        // A file that could not be opened is caught here too, since its stream stays failed.
        return static_cast<bool>(out);
    };
    if (!write_all(run.screen_out, keys.snapshots()) || !write_all(run.attr_out, keys.attr_snapshots())) {
        std::cerr << "brevanto: cannot write the snapshot file\n";
        return 1;
    }
    LeaveToTheSystem(std::move(tournament));
    return code;
}

}  // namespace brevanto
