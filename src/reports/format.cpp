#include "reports/format.h"

#include <cstdlib>

namespace brevanto {

std::string FormatHalves(long halves, int width, int decimals) {
    std::string s;
    if (decimals > 0) {
        if (halves < 0) s.push_back('-');
        s.append(std::to_string(std::labs(halves) / 2));
        s.push_back('.');
        s.push_back(std::labs(halves) % 2 != 0 ? '5' : '0');
    } else {
        // Half up: floor((halves + 1) / 2).
        long v = halves + 1;
        long q = v / 2;
        if (v < 0 && v % 2 != 0) --q;
        s = std::to_string(q);
    }
    if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
    return s;
}

std::string DottedName(std::string_view name) {
    std::string s(name.substr(0, 20));
    s.resize(20, '.');
    return s;
}

std::string TeamField(std::string_view code) {
    while (!code.empty() && code.front() == ' ') code.remove_prefix(1);
    std::string s(code.substr(0, 3));
    s.resize(3, ' ');
    return s;
}

}  // namespace brevanto
