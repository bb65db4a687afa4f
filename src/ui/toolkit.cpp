/*
 * Drawing and key input for the dialogues, done through the Screen and console that App holds.
 * Coordinates are relative to the window in force, and SetWindow and SetColorRole change state
 * that stays on the screen, so a helper that places text by absolute row needs the full screen
 * selected first. A question usually runs from AskOnDialogueLine, which draws the box and leaves
 * the cursor after the text, to a key reader or to LineEditor, which takes that cursor as the
 * start of its field. The key readers loop until they get a key they accept.
 */
#include "ui/toolkit.h"

#include <algorithm>
#include <charconv>

namespace brevanto {

void SetColorRole(App& app, int role) {
    const Options& o = app.t.options;
    switch (role) {
        case kNormal: app.scr().SetColors(o.normal_text, o.normal_back); break;
        case kLighted: app.scr().SetColors(o.lighted_text, o.lighted_back); break;
        case kHeader: app.scr().SetColors(o.header_text, o.header_back); break;
        case kWarning: app.scr().SetColors(o.warning_text, o.warning_back); break;
        default: break;
    }
}

void SetWindow(App& app, const Rect& r) { app.scr().SetWindow(r); }

// The style number doubles as the top-left character, and the switch supplies the characters that
// go with it. Corners lie on the given coordinates, so the usable inside runs from left + 1 to
// right - 1 and from top + 1 to bottom - 1.
void DrawFrame(Screen& s, int left, int top, int right, int bottom, int style) {
    unsigned char tl = static_cast<unsigned char>(style), tr, bl, br, top_h, bottom_h, left_v, right_v;
    switch (style) {
        case kSingleFrame: tr = 191, bl = 192, br = 217, top_h = bottom_h = 196, left_v = right_v = 179; break;
        case kDoubleFrame: tr = 187, bl = 200, br = 188, top_h = bottom_h = 205, left_v = right_v = 186; break;
        case kDoubleHorizontalFrame:
            tr = 184, bl = 212, br = 190, top_h = bottom_h = 205, left_v = right_v = 179;
            break;
        case kDoubleVerticalFrame:
            tr = 183, bl = 211, br = 189, top_h = bottom_h = 196, left_v = right_v = 186;
            break;
        case kHalfBlockFrame:
            tr = 220, bl = 223, br = 223, top_h = 220, bottom_h = 223, left_v = 221, right_v = 222;
            break;
        // Any other style draws the whole frame with its own character; 42 gives a frame of
        // asterisks.
        default: tr = bl = br = top_h = bottom_h = left_v = right_v = tl; break;
    }
    s.GotoXY(left, top);
    s.Put(tl);
    // Put is relied on to advance the cursor. From 6 to 72 this writes 65 characters, columns 7 to
    // 71, and the corner then falls on 72.
    for (int x = left + 1; x < right; ++x) s.Put(top_h);
    s.Put(tr);
    for (int y = top + 1; y < bottom; ++y) {
        s.GotoXY(left, y);
        s.Put(left_v);
        s.GotoXY(right, y);
        s.Put(right_v);
    }
    s.GotoXY(left, bottom);
    s.Put(bl);
    for (int x = left + 1; x < right; ++x) s.Put(bottom_h);
    s.Put(br);
}

void DrawDialogueBox(App& app) {
    DrawFrame(app.scr(), kDialogueArea.left, kDialogueArea.top, kDialogueArea.right,
              kDialogueArea.bottom, kDoubleFrame);
}

// Encloses kPanelArea, leaving column 7 blank between the left edge and the panel's first column.
void DrawPanelFrame(App& app) { DrawFrame(app.scr(), 6, 2, 72, 22, kDoubleFrame); }

void WriteAt(App& app, std::string_view text, int col, int row) {
    Screen& s = app.scr();
    s.GotoXY(col, row);
    // The cut keeps at most 80 characters; an empty text simply clears the row from col on.
    s.Write(text.substr(0, 80));
    s.ClearEol();
}

void PromptLine(App& app, std::string_view text) { WriteAt(app, text, 1, 25); }

// Needs the full screen selected, as AskChoice leaves it.
void ClearPromptLine(App& app) {
    app.scr().GotoXY(1, 25);
    app.scr().ClearEol();
}

void AskOnDialogueLine(App& app, std::string_view question) {
    SetWindow(app, kFullScreen);
    DrawDialogueBox(app);
    // This window is the single row inside the box, columns 9 to 71, so clearing it leaves the
    // frame standing. It stays selected on return.
    SetWindow(app, kDialogueLine);
    app.scr().ClearWindow();
    SetColorRole(app, kLighted);
    app.scr().Write(question);
    SetColorRole(app, kNormal);
}

void ShowMessageRow(App& app, std::string_view text) {
    SetWindow(app, kFullScreen);
    SetColorRole(app, kLighted);
    // Row 24 is also the bottom edge of the dialogue box, which the next AskOnDialogueLine draws
    // again.
    app.scr().GotoXY(1, 24);
    app.scr().Write(Centered(text));
    app.scr().ClearEol();
    SetColorRole(app, kNormal);
}

int ReadOfferedKey(App& app, std::string_view offered, int enter_key) {
    for (;;) {
        int k = app.con.ReadKey();
        // Dropped before the narrowing to char below, where a larger code could pass for an
        // offered character.
        if (IsExtended(k)) continue;
        // Tested before `offered`, so enter_key wins even when "\r" is offered too, and it need
        // not be among the offered keys.
        if (k == key::kEnter && enter_key != 0) return enter_key;
        // Letters are raised before the search, 'y' (121) becoming 'Y' (89), so `offered` must
        // list capitals; a small letter in it would not match.
        if (k >= 'a' && k <= 'z') k -= 'a' - 'A';
        if (offered.find(static_cast<char>(k)) != std::string_view::npos) return k;
    }
}

int AskChoice(App& app, std::string_view choices, std::string_view question, std::string_view offered,
              int enter_key) {
    AskOnDialogueLine(app, choices);
    // The prompt line is row 25 of the full screen, out of reach of the one-row window just used.
    SetWindow(app, kFullScreen);
    SetColorRole(app, kLighted);
    PromptLine(app, Centered(question));
    SetColorRole(app, kNormal);
    return ReadOfferedKey(app, offered, enter_key);
}

bool AskYesNo(App& app) {
    for (;;) {
        int k = app.con.ReadKey();
        if (k == 'y' || k == 'Y') return true;
        if (k == 'n' || k == 'N') return false;
    }
}

void AskYesNoDefault(App& app, bool& answer, bool& escaped, bool use_default, bool default_answer) {
    escaped = false;
    for (;;) {
        int k = app.con.ReadKey();
        if (k == 'y' || k == 'Y') {
            answer = true;
            return;
        }
        if (k == 'n' || k == 'N') {
            answer = false;
            return;
        }
        if (k == key::kEscape) {
            escaped = true;
            return;
        }
        if (k == key::kEnter && use_default) {
            answer = default_answer;
            return;
        }
    }
}

bool AskYesNoQuestion(App& app, std::string_view question, bool default_answer, bool& answer) {
    AskOnDialogueLine(app, question);
    bool escaped = false;
    // Set beforehand so that after Escape `answer` holds the default, not the caller's old value.
    answer = default_answer;
    AskYesNoDefault(app, answer, escaped, true, default_answer);
    return !escaped;
}

// Forbidden wins over allowed. With kDigits allowed, '7' passes and 'a' does not; with an empty
// allowed set, only the forbidden characters are refused.
bool KeyAccepted(char c, std::string_view allowed, std::string_view forbidden) {
    return forbidden.find(c) == std::string_view::npos &&
           (allowed.empty() || allowed.find(c) != std::string_view::npos);
}

// The line editor. Insert mode starts off (typing overwrites). The first key
// is special: a printable one replaces the whole text when
// `clear_on_first_key` is set (else it is appended); Enter accepts the text
// as offered. Every typed character, the first one included, passes the
// filters: forbidden characters, the maximum length, and the allowed set
// when one is given; a refused first key leaves the text as offered, and
// the next key counts as the first. On Enter the text is cut to the maximum
// length.
void LineEditor(App& app, std::string& text, bool& cancelled, bool clear_on_first_key,
                int max_length, std::string_view allowed, std::string_view forbidden) {
    Screen& s = app.scr();
    if (text.size() > 80) text.resize(80);
    // The field begins wherever the caller left the cursor, so the question must be written first.
    const int origin = s.WhereX();
    const int row = s.WhereY();
    cancelled = false;
    // A caller that read the first key itself passes Escape or Enter alone:
    // nothing was entered.
    if (text == "\x1b" || text == "\r") {
        cancelled = true;
        text.clear();
        return;
    }
    s.Write(text);
    bool insert = false;
    // One past the last character: with origin 20 and "cup" the cursor is at 23.
    int cursor = origin + static_cast<int>(text.size());  // window column
    // Clearing to the end of the line removes the character left over when the text has become
    // shorter.
    auto rewrite = [&] {
        s.GotoXY(origin, row);
        s.Write(text);
        s.ClearEol();
    };

    // The first key; a refused character is not a first key.
    int c = app.con.ReadChar();
    // The length counts only when the key will be appended, since a replacing key discards the old
    // text. Keys that are not printable leave the loop at once.
    while (IsPrintable(c) && !(KeyAccepted(static_cast<char>(c), allowed, forbidden) &&
                               (clear_on_first_key || static_cast<int>(text.size()) < max_length)))
        c = app.con.ReadChar();
    if (c == key::kEscape) {
        cancelled = true;
        return;
    }
    if (IsPrintable(c)) {
        if (clear_on_first_key) {
            s.GotoXY(origin, row);
            s.ClearEol();
            text.assign(1, static_cast<char>(c));
        } else {
            text += static_cast<char>(c);
        }
        rewrite();
        cursor = origin + static_cast<int>(text.size());
    } else if (c == key::kEnter) {
        return;
    } else if (c == key::kBackspace) {
        if (!text.empty()) {
            text.pop_back();
            rewrite();
            cursor = origin + static_cast<int>(text.size());
        }
    } else if (c == 0) {
        // An extended key arrives as a 0 followed by its code, so the second read must happen even
        // for codes ignored here. Right, End and Del need no case because the cursor is already at
        // the end.
        int code = app.con.ReadChar();
        if (code == key::kHome)
            cursor = origin;
        else if (code == key::kLeft)
            --cursor;
        else if (code == key::kIns)
            insert = !insert;
    }

    for (;;) {
        int len = static_cast<int>(text.size());
        // The one place that bounds the cursor, so the key cases may step past either end, as Left
        // does at the origin.
        cursor = std::clamp(cursor, origin, origin + len);
        // Only the displayed cursor stops at the window's edge; `cursor` keeps the true position
        // for editing.
        s.GotoXY(std::min(cursor, s.Window().Width()), row);
        int p = cursor - origin + 1;  // position under the cursor, 1 = first character

        c = app.con.ReadChar();
        if (c == 0) {
            int code = app.con.ReadChar();
            switch (code) {
                case key::kHome: cursor = origin; break;
                case key::kLeft: --cursor; break;
                case key::kRight:
                    if (p <= len) ++cursor;
                    break;
                case key::kEnd: cursor = origin + len; break;
                case key::kIns: insert = !insert; break;
                case key::kDel:
                    if (p <= len) {
                        text.erase(static_cast<std::size_t>(p - 1), 1);
                        rewrite();
                    }
                    break;
                default: break;
            }
            continue;
        }
        if (c == key::kEscape) {
            cancelled = true;
            return;
        }
        if (c == key::kEnter) break;
        if (c == key::kBackspace) {
            if (!text.empty() && p > 1) {
                // The character left of the cursor: with "cup" and p = 4, index 2, the "p", goes.
                text.erase(static_cast<std::size_t>(p - 2), 1);
                rewrite();
                --cursor;
            }
            continue;
        }
        if (!IsPrintable(c)) continue;  // Tab, line feed and the rest do nothing
        char ch = static_cast<char>(c);
        // With max_length 8 and 8 characters, overwriting works up to p = 8, while p = 9 and any
        // insertion are refused.
        bool accepted = KeyAccepted(ch, allowed, forbidden) && p - 1 < max_length && !(insert && len >= max_length);
        if (!accepted) continue;
        PutTypedChar(text, p, ch, insert);
        rewrite();
        ++cursor;
    }
    // Offered text may be longer than the limit, and overwriting does not shorten it. The max
    // keeps a negative limit from turning into a huge unsigned size.
    if (static_cast<int>(text.size()) > max_length) text.resize(static_cast<std::size_t>(std::max(0, max_length)));
}

// Requires p of at least 1, and in insert mode at most the length plus 1. On "abcd" with p = 2,
// 'x' gives "axbcd" when inserting and "axcd" when overwriting; p = 5 gives "abcdx" either way.
void PutTypedChar(std::string& text, int p, char c, bool insert) {
    const auto at = static_cast<std::size_t>(p - 1);
    if (insert)
        text.insert(at, 1, c);
    else if (at < text.size())
        text[at] = c;
    else
        text += c;
}

void HideCursor(App& app) { app.scr().HideCursor(); }

void WaitAnyKey(App& app) { app.con.ReadKey(); }

}  // namespace brevanto
