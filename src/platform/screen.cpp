/*
 * Bytes written go through Put, which turns the window-relative cursor into an absolute cell,
 * stores the byte there with the current attribute, and leaves line changes to NewLine and
 * ScrollUp. The dumps and the row save and restore work on the cell array directly and ignore the
 * window. Window and colours apply only to later output, so they are set before writing.
 */
#include "platform/screen.h"

#include <algorithm>

#include "platform/cp437.h"

namespace brevanto {

Screen::Screen() { cells_.fill(Cell{' ', 0x07}); }

std::uint8_t Screen::MakeAttr(int text, int back) {
    int fg = text & 0x0F;
    // Only the low byte of the number counts: its upper four bits blink.
    int blink = (text & 0xF0) != 0 ? 0x80 : 0;
    // MakeAttr(0x1E, 1) gives 0x0E | 0x10 | 0x80 = 0x9E.
    return static_cast<std::uint8_t>(fg | ((back & 0x07) << 4) | blink);
}

void Screen::SetWindow(const Rect& r) {
    Rect w = r;
    w.left = std::clamp(w.left, 1, kScreenCols);
    // The left edge is clamped first because it is the lower bound here, which keeps the window at
    // least one column wide.
    w.right = std::clamp(w.right, w.left, kScreenCols);
    w.top = std::clamp(w.top, 1, kScreenRows);
    w.bottom = std::clamp(w.bottom, w.top, kScreenRows);
    win_ = w;
    x_ = y_ = 1;
    cursor_hidden_ = false;
}

void Screen::GotoXY(int x, int y) {
    // A position outside the window is ignored, as on a PC text console.
    if (x < 1 || y < 1 || x > win_.Width() || y > win_.Height()) return;
    x_ = x;
    y_ = y;
    cursor_hidden_ = false;
}

void Screen::ScrollUp() {
    // Going downwards reads each row before it is overwritten; a one-row window skips the copy and
    // is just blanked.
    for (int row = win_.top; row < win_.bottom; ++row)
        for (int col = win_.left; col <= win_.right; ++col) Set(col, row, At(col, row + 1));
    for (int col = win_.left; col <= win_.right; ++col) Set(col, win_.bottom, Cell{' ', attr_});
}

void Screen::NewLine() {
    x_ = 1;
    if (y_ < win_.Height())
        ++y_;
    else
        ScrollUp();
}

void Screen::Put(std::uint8_t ch) {
    cursor_hidden_ = false;
    switch (ch) {
        // This also drops a pending wrap, so CR LF after a full line moves down one row, not two.
        case '\r': x_ = 1; return;
        case '\n': {
            // LF keeps the column, which NewLine resets; a pending column 81 in an 80-column
            // window becomes 80.
            int x = x_;
            NewLine();
            x_ = std::min(x, win_.Width());
            return;
        }
        case 7: return;  // bell
        default: break;
    }
    if (x_ > win_.Width()) NewLine();
    Set(win_.left + x_ - 1, win_.top + y_ - 1, Cell{ch, attr_});
    ++x_;
}

void Screen::Write(std::string_view bytes) {
    for (char c : bytes) Put(static_cast<std::uint8_t>(c));
}

void Screen::ClearWindow() {
    for (int row = win_.top; row <= win_.bottom; ++row)
        for (int col = win_.left; col <= win_.right; ++col) Set(col, row, Cell{' ', attr_});
    x_ = y_ = 1;
    cursor_hidden_ = false;
}

void Screen::ClearEol() {
    if (x_ > win_.Width()) return;
    int row = win_.top + y_ - 1;
    for (int col = win_.left + x_ - 1; col <= win_.right; ++col) Set(col, row, Cell{' ', attr_});
}

SavedRows Screen::SaveRows() const {
    SavedRows out{};
    std::copy(cells_.begin() + kScreenCols, cells_.end(), out.begin());
    return out;
}

// Row 1, the window, the cursor and the current attribute stay as they are.
void Screen::RestoreRows(const SavedRows& rows) {
    std::copy(rows.begin(), rows.end(), cells_.begin() + kScreenCols);
}

std::string Screen::Row(int row) const {
    std::string out;
    for (int col = 1; col <= kScreenCols; ++col) AppendUtf8(out, Cp437ToUnicode(At(col, row).ch));
    return out;
}

std::string Screen::ToText() const {
    std::string out;
    for (int row = 1; row <= kScreenRows; ++row) {
        out += Row(row);
        out += '\n';
    }
    return out;
}

std::string Screen::ToAttrHex() const {
    static const char* kHex = "0123456789abcdef";
    std::string out;
    out.reserve(kScreenRows * (2 * kScreenCols + 1));
    for (int row = 1; row <= kScreenRows; ++row) {
        for (int col = 1; col <= kScreenCols; ++col) {
            auto a = At(col, row).attr;
            out += kHex[a >> 4];
            out += kHex[a & 0xF];
        }
        out += '\n';
    }
    return out;
}

}  // namespace brevanto
