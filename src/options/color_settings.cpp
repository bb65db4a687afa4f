/*
 * Lets the user step the text and background numbers of four colour roles, redrawing each role's
 * line in its own colours as feedback. The key loop writes straight into `app.t.options` through
 * `kRoles`, whose member pointers tell both the drawing and the keys which two fields belong to a
 * role. A copy taken on entry lets Esc undo the steps. Each way out marks the main screen stale.
 */
#include "options/color_settings.h"

#include <array>
#include <string>

#include "ui/toolkit.h"

namespace brevanto {

namespace {

// The inside of the frame drawn at 7, 19, 72, 24: four rows, one per role, so a fifth role would
// need a taller frame.
constexpr Rect kRoleWindow{8, 20, 71, 23};

struct RoleNumbers {
    const char* label;
    std::int16_t Options::*text;
    std::int16_t Options::*back;
};

// Role k (1..4) is entry k - 1, on row k of the role window.
constexpr std::array<RoleNumbers, 4> kRoles = {{
    {"Normal text.  Color ", &Options::normal_text, &Options::normal_back},
    {"Highlighted text.  Color ", &Options::lighted_text, &Options::lighted_back},
    {"Headers.  Color ", &Options::header_text, &Options::header_back},
    {"Warnings.  Color ", &Options::warning_text, &Options::warning_back},
}};

// The whole line in the role's own colours, the rest of the row too, so the
// background shows.
void DrawRoleLine(App& app, int role, const char* marker) {
    const Options& o = app.t.options;
    // The same number picks the table entry, the row and the colour role, so the order of `kRoles`
    // must follow the role numbers.
    const RoleNumbers& r = kRoles[static_cast<std::size_t>(role - 1)];
    Screen& s = app.scr();
    SetWindow(app, kRoleWindow);
    SetColorRole(app, role);
    s.GotoXY(1, role);
    s.Write(std::string(marker) + r.label + std::to_string(o.*r.text) + " on color " +
            std::to_string(o.*r.back));
    s.ClearEol();
}

// The numbers have no range: a step past the end of the 16-bit value wraps.
void Step(std::int16_t& value, int delta) { value = static_cast<std::int16_t>(value + delta); }

}  // namespace

void ColorSettings(App& app) {
    Options& o = app.t.options;
    const Options before = o;
    Screen& s = app.scr();
    SetWindow(app, kFullScreen);
    SetColorRole(app, kHeader);
    s.GotoXY(5, 16);
    s.Write("  B,(b) = Background color up (down)    T,(t) = Text color up (down)  ");
    s.GotoXY(5, 17);
    s.Write("  Cntl-End = Done            Esc = Cancel           D = Use defaults  ");
    SetColorRole(app, kNormal);
    s.GotoXY(1, 18);
    s.ClearEol();
    DrawFrame(s, 7, 19, 72, 24, kSingleFrame);
    SetWindow(app, kRoleWindow);
    s.ClearWindow();
    for (int role = 1; role <= 4; ++role) DrawRoleLine(app, role, "    ");

    int current = 1, previous = 1;
    for (bool done = false; !done;) {
        if (current != previous) DrawRoleLine(app, previous, "    ");
        DrawRoleLine(app, current, "--> ");
        previous = current;
        const RoleNumbers& r = kRoles[static_cast<std::size_t>(current - 1)];
        switch (app.con.ReadKey()) {
            case key::kEnter:
            // Wraps from the last role to the first: 4 % 4 + 1 is 1.
            case Ext(key::kDown): current = current % 4 + 1; break;
            case Ext(key::kUp): current = current == 1 ? 4 : current - 1; break;
            // The case of the letter gives the direction, so this key must not be upper-cased.
            case 'T': Step(o.*r.text, +1); break;
            case 't': Step(o.*r.text, -1); break;
            case 'B': Step(o.*r.back, +1); break;
            case 'b': Step(o.*r.back, -1); break;
            case Ext(key::kCtrlEnd): done = true; break;
            case key::kEscape:
                for (const RoleNumbers& each : kRoles) {
                    o.*each.text = before.*each.text;
                    o.*each.back = before.*each.back;
                }
                done = true;
                break;
            case 'D':
            case 'd':
                // Ends the dialogue at once, so Esc can no longer bring the earlier colours back.
                SetColorDefaults(o, app.ui.monochrome);
                done = true;
                break;
            default: break;
        }
    }
    SetWindow(app, kFullScreen);
    SetColorRole(app, kNormal);
    app.ui.main_screen_stale = true;
}

}  // namespace brevanto
