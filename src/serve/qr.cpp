/*
 * Turns text into a square of modules through libqrencode, then draws that square as terminal text
 * or as one SVG path. The matrix holds the bare symbol; both drawings add the same light margin
 * themselves.
 */
#include "serve/qr.h"

#include <qrencode.h>

#include <memory>

namespace brevanto {

namespace {

constexpr int kQuiet = 4;

}  // namespace

std::optional<QrMatrix> EncodeQr(std::string_view text) {
    const std::string owned(text);
    // Version 0 lets the library choose the smallest symbol that holds the text. The deleter frees
    // the code on the early return as well.
    std::unique_ptr<QRcode, void (*)(QRcode*)> code(QRcode_encodeString8bit(owned.c_str(), 0, QR_ECLEVEL_M),
                                                    QRcode_free);
    if (!code) return std::nullopt;
    QrMatrix qr;
    qr.size = code->width;
    qr.dark.resize(static_cast<std::size_t>(qr.size * qr.size));
    // The library keeps other flags in the upper bits of each byte; the lowest bit alone says
    // dark.
    for (std::size_t i = 0; i < qr.dark.size(); ++i) qr.dark[i] = (code->data[i] & 1) != 0;
    return qr;
}

std::string QrTerminalText(const QrMatrix& qr, bool ansi) {
    // Upper half, lower half, both, neither: the two modules of one cell.
    static constexpr const char* kUpper = "\u2580";
    static constexpr const char* kLower = "\u2584";
    static constexpr const char* kBoth = "\u2588";
    std::string out;
    const int from = -kQuiet, to = qr.size + kQuiet;
    for (int y = from; y < to; y += 2) {
        if (ansi) out += "\x1b[30;47m";  // black on white
        for (int x = from; x < to; ++x) {
            // Size 21 gives rows -4 to 24, an odd 29, so the fifteenth line has no lower row and
            // the bound on y + 1 leaves it light. Dark is false outside the symbol, which draws
            // the margin.
            const bool top = qr.Dark(x, y), bottom = y + 1 < to && qr.Dark(x, y + 1);
            out += top && bottom ? kBoth : top ? kUpper : bottom ? kLower : " ";
        }
        if (ansi) out += "\x1b[0m";
        out += '\n';
    }
    return out;
}

std::string QrSvg(const QrMatrix& qr) {
    // A 21-module symbol gives a side of 29, and its module 0,0 is drawn at 4,4.
    const int side = qr.size + 2 * kQuiet;
    std::string path;
    for (int y = 0; y < qr.size; ++y)
        for (int x = 0; x < qr.size; ++x)
            if (qr.Dark(x, y))
                path += "M" + std::to_string(x + kQuiet) + "," + std::to_string(y + kQuiet) + "h1v1h-1z";
    const std::string s = std::to_string(side);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + s + " " + s +
           "\" shape-rendering=\"crispEdges\" role=\"img\" aria-label=\"QR code of the address\">"
           "<rect width=\"" + s + "\" height=\"" + s + "\" fill=\"#fff\"/><path fill=\"#000\" d=\"" + path +
           "\"/></svg>";
}

}  // namespace brevanto
