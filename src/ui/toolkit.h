// The screen and input toolkit every dialogue shares: colour roles, the fixed
// windows and frames, centring, the prompt line, yes/no readers and the line
// editor.
#pragma once

#include <string>
#include <string_view>

#include "model/text.h"
#include "ui/app.h"

namespace brevanto {

enum ColorRole { kNormal = 1, kLighted = 2, kHeader = 3, kWarning = 4 };

// Fixed windows (left, top, right, bottom).
inline constexpr Rect kDialogueArea{8, 22, 72, 24};
inline constexpr Rect kDialogueLine{9, 23, 71, 23};
inline constexpr Rect kListArea{1, 4, 80, 14};
inline constexpr Rect kDirectoryArea{1, 7, 80, 14};
inline constexpr Rect kResultsArea{3, 3, 79, 23};
inline constexpr Rect kPanelArea{8, 3, 71, 21};

// Frame styles (the top-left corner character).
inline constexpr int kSingleFrame = 218;
inline constexpr int kDoubleFrame = 201;
inline constexpr int kDoubleHorizontalFrame = 213;
inline constexpr int kDoubleVerticalFrame = 214;
inline constexpr int kHalfBlockFrame = 220;

// The characters every file-name prompt refuses. A slash is taken, so that
// Unix paths can be typed; names are then mapped by LocalPath.
inline constexpr std::string_view kFileNameForbidden = "*+=[];\",?";
inline constexpr std::string_view kDigits = "1234567890";

// Sets the colours of a role from the options; any other number does nothing.
void SetColorRole(App& app, int role);
void SetWindow(App& app, const Rect& r);

// Draws a frame at window-relative coordinates; it does not clear inside.
void DrawFrame(Screen& s, int left, int top, int right, int bottom, int style);
// The double frame around the dialogue line, and around the panel area.
void DrawDialogueBox(App& app);
void DrawPanelFrame(App& app);


// Writes text at column 1 of row 25 and clears the rest of the row (callers
// select the full screen first).
void PromptLine(App& app, std::string_view text);
void WriteAt(App& app, std::string_view text, int col, int row);
void ClearPromptLine(App& app);
// The usual question: full screen, dialogue box drawn, the question written
// on the cleared dialogue line in Lighted; returns in Normal with the cursor
// after the question.
void AskOnDialogueLine(App& app, std::string_view question);
// The message line (row 24), centred in Lighted, rest of the row cleared.
void ShowMessageRow(App& app, std::string_view text);

// Reads whole keys, letters upper-cased, until one of `offered` (Enter is
// "\r", Escape "\x1b"); every other key, an extended one whole, is ignored.
// With `enter_key` given, Enter is taken and answers as that key.
int ReadOfferedKey(App& app, std::string_view offered, int enter_key = 0);
// The single-letter question of many dialogues: `choices` on the cleared
// dialogue line in Lighted, `question` centred on the prompt line in
// Lighted, then ReadOfferedKey. The prompt line is left for the caller.
int AskChoice(App& app, std::string_view choices, std::string_view question,
              std::string_view offered, int enter_key = 0);

// Reads keys until Y or N (either case); true for Y.
bool AskYesNo(App& app);
// Reads keys until Enter, Escape, Y or N: Y/N set `answer`; Enter takes the
// default when one is in use; Escape sets `escaped` and leaves `answer`.
void AskYesNoDefault(App& app, bool& answer, bool& escaped, bool use_default, bool default_answer);

// A yes/no question on the dialogue line with a default (Enter takes it);
// false when the director pressed Escape, `answer` holding the answer
// otherwise.
bool AskYesNoQuestion(App& app, std::string_view question, bool default_answer, bool& answer);

// Whether an editor with these filters takes the typed character `c` (the
// length aside): not forbidden, and in `allowed` when that is not empty.
bool KeyAccepted(char c, std::string_view allowed, std::string_view forbidden);

// Edits one line of text at the cursor (see the rules in toolkit.cpp).
void LineEditor(App& app, std::string& text, bool& cancelled, bool clear_on_first_key,
                int max_length, std::string_view allowed, std::string_view forbidden);
// Puts a typed character at the 1-based cursor position `p` of an edited
// field: inserted there in insert mode, otherwise over the character there,
// or added at the end when the cursor stands past it. Every field editor
// types through this.
void PutTypedChar(std::string& text, int p, char c, bool insert);

// Moves the cursor below the last screen row.
void HideCursor(App& app);
// Reads a key, an extended one whole.
void WaitAnyKey(App& app);

// Draws up to 11 characters in 8 x 8 dots, each set dot written as `ch`;
// character i occupies columns x + 8i - 6 to x + 8i + 1 (x = column, or
// centred when column is -1) and the 8 rows below `row`.
void BlockLetters(App& app, std::string_view text, int column, int row, char ch);
// The 8 dot rows of a character (most significant bit leftmost).
const unsigned char* GlyphPattern(unsigned char ch);


}  // namespace brevanto
