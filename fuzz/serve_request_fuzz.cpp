// libFuzzer target for the live server's request handling: whatever bytes a
// client on the network sends (one connection's worth, any number of
// requests) go through the HTTP parser and the routing hook over a folder
// holding a section and a file that is none. Nothing may crash; every
// answer is an HTTP/1.1 status line; only GET and HEAD are ever answered
// 200; and no answer carries the bytes of the file that is no section.
//
// With BREVANTO_FUZZ_SEEDS=<dir> in the environment the target writes a seed
// corpus into <dir> and exits (scripts/fuzz_serve_request.sh uses it).
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "files/data_file.h"
#include "fuzz_support.h"
#include "pairing/engine_events.h"
#include "platform/files.h"
#include "serve/page_server.h"

namespace brevanto {
namespace {

constexpr std::string_view kSecret = "the-secret-bytes-of-a-profile";

struct Fixture {
    std::unique_ptr<LiveSite> site;
    std::unique_ptr<PageServer> server;
};

Fixture& TheServer() {
    static Fixture f = [] {
        Fixture made;
        static char folder[] = "/tmp/brevanto-serve-fuzz-XXXXXX";
        if (!::mkdtemp(folder)) std::abort();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        });
        auto t = std::make_unique<Tournament>();
        testing::SetupEvent(*t, testing::EventPlan{.players = 12, .seed = 3});
        testing::SplitMix64 rng{3};
        testing::PlayRounds(*t, 2, rng);
        AtomicSave(std::string(folder) + "/open.3c", EncodeDataFile(*t));
        AtomicSave(std::string(folder) + "/swiss.pro", std::string(kSecret));
        SiteOptions options;
        options.live = true;
        made.site = std::make_unique<LiveSite>(folder, options);
        made.server = std::make_unique<PageServer>(*made.site);
        return made;
    }();
    return f;
}

}  // namespace
}  // namespace brevanto

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* dir = brevanto::SeedFolder();
    if (!dir) return 0;
    using brevanto::WriteSeed;
    WriteSeed(dir, "get", "GET /s/open.3c/pairings.html HTTP/1.1\r\nHost: x\r\n\r\n");
    WriteSeed(dir, "two", "GET / HTTP/1.1\r\nHost: x\r\n\r\nHEAD /s/open.3c/standings.html HTTP/1.0\r\n\r\n");
    WriteSeed(dir, "etag", "GET /index.html HTTP/1.1\r\nIf-None-Match: \"index-1\"\r\n\r\n");
    WriteSeed(dir, "traversal", "GET /s/%2e%2e/swiss.pro HTTP/1.1\r\n\r\n");
    WriteSeed(dir, "post", "POST / HTTP/1.1\r\nContent-Length: 4\r\n\r\nabcd");
    WriteSeed(dir, "chunked", "GET / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n");
    WriteSeed(dir, "range", "GET /s/open.3c/board.html HTTP/1.1\r\nRange: bytes=0-10,20-\r\n\r\n");
    std::exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace brevanto;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string out = TheServer().server->AnswerBytes(input);
    Check(out.empty() || out.rfind("HTTP/1.1 ", 0) == 0, "an answer that is not HTTP/1.1");
    Check(out.find(kSecret) == std::string::npos, "the bytes of a file that is no section were sent");
    // A 200 answers a GET or a HEAD only.
    if (out.find("HTTP/1.1 200") != std::string::npos)
        Check(input.find("GET ") != std::string_view::npos || input.find("HEAD ") != std::string_view::npos,
              "a 200 without a GET or HEAD");
    return 0;
}
