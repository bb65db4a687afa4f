// libFuzzer target for the options profile reader.
//
// Each input is read as a whole profile over the default settings, both at
// once and fed in pieces the input itself chooses (the file reader feeds
// 4 KiB at a time), which must agree. A profile that
// is refused must leave every setting as it was. Whatever is accepted must
// save back and read to the same settings; nothing may crash.
//
// With BREVANTO_FUZZ_SEEDS=<dir> in the environment the target writes a seed
// corpus into <dir> and exits (scripts/fuzz_profile.sh uses it).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "fuzz_support.h"
#include "files/profile.h"

namespace brevanto {
namespace {

ProfileSettings Defaults() {
    ProfileSettings s;
    SetOptionDefaults(s.options, false);
    return s;
}

// The same read fed in pieces of 1 to 16 bytes.
ProfileRead ReadInPieces(std::string_view bytes, ProfileSettings& s) {
    ProfileReader reader(s);
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t piece = 1 + static_cast<unsigned char>(bytes[at]) % 16;
        if (!reader.Feed(bytes.substr(at, piece))) break;
        at += piece;
    }
    return reader.Finish(s);
}

}  // namespace
}  // namespace brevanto

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* dir = brevanto::SeedFolder();
    if (!dir) return 0;
    using namespace brevanto;
    auto write = [&](const char* name, const std::string& bytes) { WriteSeed(dir, name, bytes); };
    write("defaults", EncodeProfile(Defaults()));
    write("hand_edited",
          "{ club settings }\n"
          "cross table sort = alpha\r\n"
          "TOURNAMENT TITLE =   Time Trouble Open  \r\n"
          "Default bye value = 1/2\r\n"
          "Bye strictness = relaxed\n"
          "Lines per page = 70\n"
          "Normal text color = -3\n"
          "Page ejection = ON");
    write("bad_line", "Extra spacing = ON\r\nNormal text color = WHITE\r\n");
    std::exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace brevanto;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ProfileSettings once = Defaults();
    const ProfileRead r = DecodeProfile(bytes, once);
    ProfileSettings pieces = Defaults();
    const ProfileRead rp = ReadInPieces(bytes, pieces);
    Check(r.error_line == rp.error_line && once == pieces, "reading in pieces differs");
    if (!r.ok()) {
        Check(once == Defaults(), "a refused profile changed a setting");
        Check(!r.colors_read, "a refused profile reports colours read");
        return 0;
    }
    Check(r.error_line == 0, "error line on success");
    Check(once.options.body_lines == once.options.lines_per_page - 5, "body lines not page length less 5");
    Check(once.title.size() <= kProfileTextChars && once.time_controls.size() <= kProfileTextChars,
          "a title longer than 40");
    const std::string saved = EncodeProfile(once);
    ProfileSettings again = Defaults();
    again.options.rating_limit = 1;  // every setting must come from the file
    again.options.cross_table_sort = 1;
    again.title = "X";
    Check(DecodeProfile(saved, again).ok(), "a saved profile is not read back");
    Check(again == once, "save and read back gives other settings");
    Check(EncodeProfile(again) == saved, "save, read, save differs");
    return 0;
}
