// The explanation of a round as the command line writes it: plain UTF-8 text
// or a self-contained web page, both from the one Explanation.
#pragma once

#include <string>
#include <vector>

#include "pairing/explanation.h"

namespace brevanto {

// `settings_from` names where the options came from ("swiss.pro").
std::string ExplanationText(const Explanation& x, const std::string& settings_from);
std::string ExplanationPage(const Explanation& x, const std::string& settings_from);

}  // namespace brevanto
