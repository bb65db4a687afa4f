// The QR code of the site's address: made by libqrencode, drawn on the
// terminal at start-up and as SVG on the poster page.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brevanto {

// A square of modules, row by row; true is dark.
struct QrMatrix {
    int size = 0;
    std::vector<bool> dark;
    bool Dark(int x, int y) const {
        return x >= 0 && y >= 0 && x < size && y < size && dark[static_cast<std::size_t>(y * size + x)];
    }
};

// The code of `text` (error correction level M), or nothing when the text
// does not fit a QR code.
std::optional<QrMatrix> EncodeQr(std::string_view text);

// The code in lines of half-block characters, two module rows to a line,
// with the four-module quiet zone around it. `ansi`: black on white by
// escape sequences, so that it scans on a dark terminal too; otherwise
// dark modules are drawn as blocks on the terminal's own background.
std::string QrTerminalText(const QrMatrix& qr, bool ansi);

// The code as a scalable SVG image (one path of the dark modules on a
// white square with the quiet zone), for the poster.
std::string QrSvg(const QrMatrix& qr);

}  // namespace brevanto
