/*
 * Edits the two printout headings stored in the tournament, one after the other, under a
 * highlighted prompt that is cleared at the end.
 */
#include "reports/headers.h"

#include "ui/toolkit.h"

namespace brevanto {

namespace {

template <std::size_t N>
void EditHeading(App& app, std::string_view question, FixedText<N>& field) {
    AskOnDialogueLine(app, question);
    std::string text = field.Str();
    bool cancelled = false;
    // The editor works on a copy, written back only when it was not cancelled, so Esc leaves the
    // field as it was.
    LineEditor(app, text, cancelled, true, static_cast<int>(N), "", "");
    if (!cancelled) field = text;
}

}  // namespace

void PrintoutHeaders(App& app) {
    Tournament& t = app.t;
    t.message_line.clear();
    SetWindow(app, kFullScreen);
    SetColorRole(app, kLighted);
    PromptLine(app, Centered("Enter up to 40 characters."));
    SetColorRole(app, kNormal);
    EditHeading(app, " Title of tournament: ", t.tournament_title);
    EditHeading(app, "       Time controls: ", t.time_controls);
    SetColorRole(app, kNormal);
    SetWindow(app, kFullScreen);
    ClearPromptLine(app);
}

}  // namespace brevanto
