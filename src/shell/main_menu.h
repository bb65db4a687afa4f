// The program's outer shell: start-up, the title screen, the main screen with
// its status line and sixteen-entry menu, the main loop and the quit question.
#pragma once

#include <stdexcept>
#include <string>

#include "ui/app.h"
#include "platform/screen.h"
#include "shell/recovery.h"

namespace brevanto {

// A main-menu activity left the tournament invalid (App::check_invariants).
struct InvariantBroken : std::runtime_error {
    InvariantBroken(int entry, const std::string& why)
        : std::runtime_error("invariant broken after menu entry " + std::to_string(entry) + ": " + why) {}
};

struct MenuEntry {
    int row;            // row inside the menu window
    const char* label;  // key label
    const char* text;
};
extern const MenuEntry kMainMenu[16];

class MainMenu {
public:
    // `recovery` (may be null) is written after every activity.
    explicit MainMenu(App& app, RecoveryFile* recovery = nullptr) : app_(app), recovery_(recovery) {}

    // Start-up steps after the reset: options, title screen, profile, and
    // the first drawing of the main screen.
    // `profile` is the options profile read at start-up.
    void StartUp(bool show_title, const std::string& profile = "swiss.pro");
    void DrawMainScreen();
    void DrawStatusLine();
    void ShowMenuState();
    // One pass of the main loop: reads a key and acts on it.
    void Step();
    // Steps until the quit flag is set, redrawing after each activity.
    void Loop();
    bool quit() const { return quit_; }

private:
    void ShowEntry(int index, bool highlighted);
    void AskQuit();
    // "Quit now (y/n)?", after what the director must know of the recovery
    // file: unsaved data in no file, or unsaved data kept aside.
    std::string QuitQuestion() const;
    void RunEntry(int index);
    void TitleScreen();

    App& app_;
    RecoveryFile* recovery_;
    bool quit_ = false;
    bool redraw_ = false;
    SavedRows saved_{};
};

// The whole program on a console: start-up, main loop, end, with the
// recovery file at app.recovery_path (none when empty). Returns the exit
// code. `show_title` is false only for tests that start at the menu;
// `profile` is the options profile read at start-up (silent when missing).
int RunProgram(App& app, bool show_title = true, const std::string& profile = "swiss.pro");

struct HeadlessRun {
    std::string screen_out;  // file for the snapshots, or empty
    std::string attr_out;    // file for the attribute snapshots, or empty
    bool seeded = false;
    unsigned long long seed = 0;
    std::string profile = "swiss.pro";  // --profile FILE
};

// `brevanto --keys SCRIPT ...`: the program on an invisible screen. Returns
// the exit code (2 for a malformed script).
int RunHeadless(const std::string& script_text, const HeadlessRun& run);

}  // namespace brevanto
