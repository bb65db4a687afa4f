#include "platform/files.h"

#include <cstdio>
#include <filesystem>

namespace brevanto {

bool FileExists(const std::string& name) {
    std::error_code ec;
    if (std::filesystem::is_directory(name, ec)) return false;
    std::FILE* f = std::fopen(name.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

}  // namespace brevanto
