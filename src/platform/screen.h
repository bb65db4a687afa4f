// The program's own text-mode "video memory": an 80 x 25 grid of cells, each
// a code page 437 character byte and an attribute byte (text colour in the
// low four bits, background in bits 4 to 6, blink in bit 7), with the text
// window, cursor and current attribute of a PC text screen.
//
// Coordinates are 1-based. Output goes to the current window; positions are
// relative to its top-left corner. A character written in the window's last
// column leaves the cursor "pending" past the edge, and the next character
// wraps to the window's next line (scrolling the window when it was the
// bottom line). So an 80-character line on row 25 never scrolls the screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace brevanto {

inline constexpr int kScreenCols = 80;
inline constexpr int kScreenRows = 25;

struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 0x07;
    friend bool operator==(const Cell&, const Cell&) = default;
};

struct Rect {
    int left, top, right, bottom;
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

inline constexpr Rect kFullScreen{1, 1, 80, 25};

// Rows 2..25 of the screen, as the main screen saves and restores them.
using SavedRows = std::array<Cell, kScreenCols * (kScreenRows - 1)>;

class Screen {
public:
    Screen();

    // Attribute from a text colour (the low byte of the number: 0..15, or
    // its low four bits blinking when any of the upper four is set) and a
    // background colour (its low three bits).
    static std::uint8_t MakeAttr(int text, int back);
    void SetColors(int text, int back) { attr_ = MakeAttr(text, back); }
    void SetAttr(std::uint8_t a) { attr_ = a; }
    std::uint8_t Attr() const { return attr_; }

    void SetWindow(const Rect& r);
    const Rect& Window() const { return win_; }

    // Cursor relative to the window.
    void GotoXY(int x, int y);
    int WhereX() const { return x_ > win_.Width() ? win_.Width() : x_; }
    int WhereY() const { return y_; }
    // Absolute cursor position; row 26 means hidden below the screen.
    int CursorCol() const { return win_.left + WhereX() - 1; }
    int CursorRow() const { return cursor_hidden_ ? kScreenRows + 1 : win_.top + y_ - 1; }
    bool CursorHidden() const { return cursor_hidden_; }
    void HideCursor() { cursor_hidden_ = true; }

    // Writes CP437 bytes at the cursor. CR and LF move the cursor as on a
    // text console; other bytes are shown as their glyphs.
    void Write(std::string_view bytes);
    void Put(std::uint8_t ch);
    void ClearWindow();
    void ClearEol();

    const Cell& At(int col, int row) const { return cells_[Index(col, row)]; }
    void Set(int col, int row, Cell c) { cells_[Index(col, row)] = c; }

    SavedRows SaveRows() const;
    void RestoreRows(const SavedRows& rows);

    // Text dumps: 25 lines of 80 UTF-8 characters, and 25 lines of 160 hex
    // digits (the attribute of each cell).
    std::string ToText() const;
    std::string ToAttrHex() const;
    std::string Row(int row) const;  // one row as UTF-8

    friend bool operator==(const Screen& a, const Screen& b) { return a.cells_ == b.cells_; }

private:
    static int Index(int col, int row) { return (row - 1) * kScreenCols + (col - 1); }
    void NewLine();
    void ScrollUp();

    std::array<Cell, kScreenCols * kScreenRows> cells_{};
    Rect win_ = kFullScreen;
    int x_ = 1, y_ = 1;
    std::uint8_t attr_ = 0x07;
    bool cursor_hidden_ = false;
};

}  // namespace brevanto
