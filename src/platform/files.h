// File services of the platform.
#pragma once

#include <string>

namespace brevanto {

// True when the file can be opened for reading (it is closed again at once).
bool FileExists(const std::string& name);

}  // namespace brevanto
