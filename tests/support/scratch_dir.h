// A fresh, empty working directory for tests that type file names (the
// name prompts refuse most path characters, so names are relative): made
// current for the life of the object and removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace brevanto::testing {

class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return dir_; }

private:
    std::filesystem::path old_, dir_;
};

// A test fixture that runs each test inside its own ScratchDir.
class InTempDir : public ::testing::Test {
protected:
    static void WriteFile(const std::string& name, const std::string& bytes) {
        std::ofstream out(name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    static std::string ReadFile(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Entries of the directory (without "." and "..").
    int EntryCount() const {
        int n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(scratch_.path())) ++n;
        return n;
    }
    const std::filesystem::path& dir() const { return scratch_.path(); }

private:
    ScratchDir scratch_;
};

}  // namespace brevanto::testing
