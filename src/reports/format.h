// The pieces every standings listing and screen is built from. Numbers are
// right-aligned in a field that widens when the number does not fit.
#pragma once

#include <string>
#include <string_view>

namespace brevanto {

// A count of half points shown as points, right-aligned in `width`: with one
// decimal (3 shown as "1.5"), or with none, a half rounded up (3101 shown as
// "1551"). Every shown score and tie-break value goes through here.
std::string FormatHalves(long halves, int width, int decimals);
// A name padded with '.' to 20 characters.
std::string DottedName(std::string_view name);
// A team code as a 3-character field: leading blanks dropped, at most three
// characters, blank-padded on the right.
std::string TeamField(std::string_view code);

}  // namespace brevanto
