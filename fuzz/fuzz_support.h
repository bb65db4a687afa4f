// What the fuzz targets share: the check that ends a run on a broken
// property, and the writing of a seed corpus on request.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

namespace brevanto {

// Ends the run when `ok` is false, saying `what` failed; libFuzzer keeps the
// input that got there as a crash.
inline void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

// The folder named by BREVANTO_FUZZ_SEEDS, where a target asked for its seeds
// writes them and exits; null when the variable is not set (a fuzzing run).
inline const char* SeedFolder() { return std::getenv("BREVANTO_FUZZ_SEEDS"); }

// Writes one seed, `bytes`, as the file `name` in `folder`.
inline void WriteSeed(const char* folder, std::string_view name, std::string_view bytes) {
    std::ofstream(std::string(folder) + "/" + std::string(name), std::ios::binary) << bytes;
}

}  // namespace brevanto
