// The live server on a loopback port of its own: hostile requests each get
// a 4xx answer or a closed connection and the server goes on serving; the
// entity tag poll; the connection cap; a clean stop. And the QR code's
// drawings.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <thread>

#include "files/data_file.h"
#include "pairing/engine_events.h"
#include "platform/files.h"
#include "serve/page_server.h"
#include "serve/qr.h"
#include "serve/serve_app.h"
#include "support/scratch_dir.h"

namespace brevanto::testing {
namespace {

using namespace std::chrono_literals;

// Builds a data file in memory: `rounds` rounds are played to the end, then one more is opened and
// paired. EventBytes(40, 4) therefore holds the pairings of round 5, and EventBytes(40, 5) those
// of round 6. The seeds are fixed, so the arguments alone tell two events apart.
std::string EventBytes(int players, int rounds) {
    auto t = std::make_unique<Tournament>();
    SetupEvent(*t, EventPlan{.players = players, .seed = 4});
    SplitMix64 rng{4};
    PlayRounds(*t, rounds, rng);
    OpenNextRound(*t);
    PairRound(*t);
    FinishPairedRound(*t);
    return EncodeDataFile(*t);
}

// Opens a blocking connection to the loopback address and hands the descriptor to the caller, who
// must close it. A failed connect gives -1, which the stop test uses as proof that nobody listens
// any more.
int Connect(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Sends what it can (the server may close while a long request is still
// being sent).
void SendAll(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // send may take only part of the bytes, so the loop goes on from `sent`. MSG_NOSIGNAL
        // turns a write to a closed connection into an error return; without it SIGPIPE would end
        // the whole test program.
        ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

// True once `got` holds a whole answer (its head, and its body as long as
// its Content-Length says).
bool Whole(const std::string& got) {
    const std::size_t end = got.find("\r\n\r\n");
    if (end == std::string::npos) return false;
    const std::size_t length = got.find("Content-Length: ");
    // Without a length in the head, the answer counts as whole once the head is in. A match after
    // `end` lies in the body and is ignored.
    if (length == std::string::npos || length > end) return true;
    // The body starts 4 bytes after `end`, and the number 16 characters after the start of the
    // header name. With `end` at 100 and a length of 50, the answer is whole at 154 bytes.
    return got.size() >= end + 4 + std::stoul(got.substr(length + 16));
}

// Everything the server sends until it closes, or `limit` passes, or (with
// `one_answer`) a whole answer is in; `closed` tells whether it closed.
std::string Receive(int fd, std::chrono::milliseconds limit, bool& closed, bool one_answer = false) {
    std::string got;
    closed = false;
    const auto end = std::chrono::steady_clock::now() + limit;
    char buf[65536];
    while (std::chrono::steady_clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        // The short wait brings the loop back to the deadline about every 50 ms, so a silent
        // server can't hold the test much past `limit`.
        if (::poll(&p, 1, 50) <= 0) continue;
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        // Zero is an orderly close and a negative value an error such as a reset; both count as
        // closed. Running out of time or stopping at a whole answer leaves `closed` false.
        if (n <= 0) {
            closed = true;
            break;
        }
        got.append(buf, static_cast<std::size_t>(n));
        if (one_answer && Whole(got)) break;
    }
    return got;
}

// The three digits after the 9 characters of "HTTP/1.1 ", so "HTTP/1.1 404 Not Found" gives 404.
// An empty or foreign answer gives 0, which the tests read as a connection closed without an
// answer.
int Status(const std::string& response) {
    if (response.rfind("HTTP/1.1 ", 0) != 0 || response.size() < 12) return 0;
    return std::stoi(response.substr(9, 3));
}

// Runs a real server on a thread of its own while the test body acts as the client. A test calls
// Start itself, so that it can first lower the limits it wants to reach.
class ServerTest : public InTempDir {
protected:
    void Start(ServerLimits limits = {}) {
        // One section that may be served, and two files beside it that must not be: the hostile
        // requests ask for both by name.
        ASSERT_EQ(AtomicSave("open.5a", EventBytes(40, 4)), SaveResult::kSaved);
        ASSERT_EQ(AtomicSave("brevanto-recovery.dat", EventBytes(10, 1)), SaveResult::kSaved);
        ASSERT_EQ(AtomicSave("swiss.pro", "PAGE LENGTH 66\n"), SaveResult::kSaved);
        SiteOptions options;
        options.live = true;
        site_ = std::make_unique<LiveSite>(".", options);
        server_ = std::make_unique<PageServer>(*site_, limits);
        std::string error;
        // Port 0 lets the system pick a free port, which Port() then reports. Listening is set up
        // before the thread starts, so a test can connect as soon as Start returns.
        ASSERT_TRUE(server_->Listen("127.0.0.1", 0, error)) << error;
        thread_ = std::thread([this] { server_->Run(); });
    }
    void TearDown() override {
        // Stop has to come before join, or join would wait for a Run that nobody ends. The checks
        // cover a Start that failed half way and a test that has already joined the thread.
        if (server_) server_->Stop();
        if (thread_.joinable()) thread_.join();
    }
    // One request on a connection of its own; the whole answer (the
    // server closes after it, as asked).
    std::string Get(const std::string& request, std::chrono::milliseconds limit = 3000ms) {
        int fd = Connect(server_->Port());
        if (fd < 0) return {};
        SendAll(fd, request);
        bool closed = false;
        std::string got = Receive(fd, limit, closed, true);
        ::close(fd);
        return got;
    }
    // `extra` is put in among the headers as it stands, so each line in it must bring its own
    // \r\n.
    std::string Page(const std::string& path, const std::string& extra = "") {
        return Get("GET " + path + " HTTP/1.1\r\nHost: x\r\n" + extra + "Connection: close\r\n\r\n");
    }

    // The server is built on *site_, so the site is declared first: members are destroyed in
    // reverse order and the server goes before the site.
    std::unique_ptr<LiveSite> site_;
    std::unique_ptr<PageServer> server_;
    std::thread thread_;
};

TEST_F(ServerTest, HostileRequestsGetA4xxOrAClosedConnectionAndTheServerGoesOn) {
    Start();
    std::string many_headers = "GET / HTTP/1.1\r\nHost: x\r\n";
    for (int i = 0; i < 10000; ++i) many_headers += "X-" + std::to_string(i) + ": y\r\n";
    many_headers += "\r\n";
    struct Case {
        const char* what;
        std::string request;
        int status;  // the answer expected; 0: a 4xx or a closed connection
    };
    // Requests with zero bytes in them are built with an explicit length, since a string made from
    // the bare literal would end at the first zero. An exact status is asked for where the refusal
    // must be an HTTP answer of that kind.
    const std::vector<Case> cases{
        {"traversal", "GET /s/../swiss.pro HTTP/1.1\r\nHost: x\r\n\r\n", 404},
        {"traversal out of a section", "GET /s/open.5a/../../swiss.pro HTTP/1.1\r\nHost: x\r\n\r\n", 404},
        {"encoded traversal", "GET /s/%2e%2e%2fswiss.pro/pairings.html HTTP/1.1\r\nHost: x\r\n\r\n", 404},
        {"encoded traversal at the root", "GET /%2e%2e%2f%2e%2e%2fetc%2fpasswd HTTP/1.1\r\nHost: x\r\n\r\n", 404},
        {"the recovery file", "GET /s/brevanto-recovery.dat/pairings.html HTTP/1.1\r\nHost: x\r\n\r\n", 404},
        {"a file that is no section", "GET /swiss.pro HTTP/1.1\r\nHost: x\r\n\r\n", 404},
        {"a section not in the list", "GET /s/nothere.5a/pairings.html HTTP/1.1\r\nHost: x\r\n\r\n", 404},
        {"an encoded NUL", "GET /s/open.5a%00/pairings.html HTTP/1.1\r\nHost: x\r\n\r\n", 404},
        {"a NUL byte", std::string("GET /s/open.5a\0/pairings.html HTTP/1.1\r\nHost: x\r\n\r\n", 48), 0},
        {"a 100 KB URL", "GET /" + std::string(100 * 1024, 'a') + " HTTP/1.1\r\nHost: x\r\n\r\n", 0},
        {"10,000 headers", many_headers, 0},
        {"bytes that are not HTTP", std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03garbage\r\n\r\n", 23), 0},
        {"no request line at all", "\r\n\r\n", 0},
        {"POST", "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\n\r\nabc", 405},
        {"PUT", "PUT /s/open.5a/pairings.html HTTP/1.1\r\nHost: x\r\nContent-Length: 1\r\n\r\nx", 405},
        {"DELETE", "DELETE /s/open.5a/pairings.html HTTP/1.1\r\nHost: x\r\n\r\n", 405},
        {"OPTIONS", "OPTIONS * HTTP/1.1\r\nHost: x\r\n\r\n", 0},
        {"a GET with a body", "GET / HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\nhello", 413},
        {"a chunked GET", "GET / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 413},
    };
    for (const Case& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        // Get gives up after 3000 ms, so a server that neither answers nor closes takes longer
        // than the 2500 ms allowed below and fails the case.
        const std::string answer = Get(c.request);
        // An answer, or the connection closed, well within the read time.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 2500ms) << c.what;
        const int status = Status(answer);
        if (c.status != 0)
            EXPECT_EQ(status, c.status) << c.what << ": " << answer.substr(0, 80);
        else
            EXPECT_TRUE(status == 0 || (status >= 400 && status < 500)) << c.what << ": " << answer.substr(0, 80);
        // This text is in the swiss.pro that Start wrote; finding it in an answer would mean the
        // file leaked, whatever the status says.
        EXPECT_EQ(answer.find("PAGE LENGTH"), std::string::npos) << c.what;
        // An ordinary page after each case shows that the server survived it. It also tells a
        // closed connection from a dead server, as both give status 0 above.
        EXPECT_EQ(Status(Page("/s/open.5a/pairings.html")), 200) << "after " << c.what;
    }
    EXPECT_NE(Page("/s/open.5a/pairings.html").find("</html>"), std::string::npos);
}

TEST_F(ServerTest, ByteRangesAreIgnoredAndThePageSentWhole) {
    // Ranges past the page's end, several at once, from the end: the page is
    // sent whole, as if none were asked (a range once made the library read
    // past the page).
    Start();
    const std::string whole = Page("/");
    ASSERT_EQ(Status(whole), 200);
    // The comparison runs from the blank line on, so headers that differ between two answers don't
    // matter.
    const std::string body = whole.substr(whole.find("\r\n\r\n"));
    for (const char* range : {"bytes=0-12100,00-,20-", "bytes=0-99999999", "bytes=-5", "bytes=999999-", "bytes=5-2"}) {
        const std::string answer = Page("/", std::string("Range: ") + range + "\r\n");
        const int status = Status(answer);
        // A range the library cannot read at all it refuses itself.
        if (std::string_view(range) == "bytes=5-2" && status == 416) continue;
        EXPECT_EQ(status, 200) << range << ": " << answer.substr(0, 80);
        const std::size_t at = answer.find("\r\n\r\n");
        EXPECT_EQ(at == std::string::npos ? "" : answer.substr(at), body) << range;
    }
}

// Each byte comes about a second after the last, so the client is never silent for long; the limit
// must cover the request as a whole. The 50 bytes would take some 50 seconds to send, while the
// connection has to end within 5.
TEST_F(ServerTest, AClientThatSendsOneByteASecondIsClosedWithinTheRequestTime) {
    ServerLimits limits;
    limits.request_time = 2s;
    Start(limits);
    int fd = Connect(server_->Port());
    ASSERT_GE(fd, 0);
    const std::string request = "GET /s/open.5a/pairings.html HTTP/1.1\r\nHost: x\r\n\r\n";
    const auto start = std::chrono::steady_clock::now();
    bool closed = false;
    std::string answer;
    for (char c : request) {
        SendAll(fd, std::string(1, c));
        // With nothing to read, Receive waits out its full second, so it also sets the pace of the
        // sending.
        answer += Receive(fd, 1000ms, closed);
        if (closed) break;
    }
    const auto took = std::chrono::steady_clock::now() - start;
    ::close(fd);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(answer.empty() || (Status(answer) >= 400 && Status(answer) < 500)) << answer.substr(0, 80);
    EXPECT_LT(took, 5s);
    EXPECT_EQ(Status(Page("/")), 200);
}

TEST_F(ServerTest, TheEntityTagAnswersNotModifiedUntilASave) {
    Start();
    const std::string first = Page("/s/open.5a/pairings.html");
    ASSERT_EQ(Status(first), 200);
    const std::size_t at = first.find("ETag: ");
    ASSERT_NE(at, std::string::npos);
    // Takes the value between "ETag: " and the end of the line, quotes included, because
    // If-None-Match must send it back unchanged.
    const std::string tag = first.substr(at + 6, first.find("\r\n", at) - at - 6);
    EXPECT_EQ(Status(Page("/s/open.5a/pairings.html", "If-None-Match: " + tag + "\r\n")), 304);
    // A HEAD answer may announce a length without sending a body, so Whole can't be relied on to
    // end the read; "Connection: close" makes the server end it.
    const std::string head = Get("HEAD /s/open.5a/pairings.html HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(Status(head), 200);
    EXPECT_NE(head.find(tag), std::string::npos);
    EXPECT_EQ(head.find("<html"), std::string::npos);  // no body for HEAD

    // The new file has one more round played, so its content differs and the old tag must bring
    // the full page again, now with round 6.
    ASSERT_EQ(AtomicSave("open.5a", EventBytes(40, 5)), SaveResult::kSaved);
    const std::string after = Page("/s/open.5a/pairings.html", "If-None-Match: " + tag + "\r\n");
    EXPECT_EQ(Status(after), 200);
    EXPECT_NE(after.find("Pairings for round 6"), std::string::npos);
}

TEST_F(ServerTest, KeptAliveRequestsAreServedOnOneConnection) {
    Start();
    int fd = Connect(server_->Port());
    ASSERT_GE(fd, 0);
    // Both requests go out in one send, so the second may already be waiting while the first is
    // served.
    SendAll(fd, "GET / HTTP/1.1\r\nHost: x\r\n\r\nGET /s/open.5a/board.html HTTP/1.1\r\nHost: x\r\n\r\n");
    bool closed = false;
    // Reads for the full second instead of stopping at one whole answer, which would miss the
    // second. Neither request asks for a close, so the time limit may be what ends the read.
    const std::string got = Receive(fd, 1000ms, closed);
    ::close(fd);
    int answers = 0;
    for (std::size_t at = got.find("HTTP/1.1 200"); at != std::string::npos; at = got.find("HTTP/1.1 200", at + 1))
        ++answers;
    EXPECT_EQ(answers, 2);
}

TEST_F(ServerTest, AConnectionOverTheCapIsAnsweredBusyAndClosed) {
    ServerLimits limits;
    limits.workers = 2;
    limits.max_connections = 2;
    Start(limits);
    // Two idle connections take both places.
    int a = Connect(server_->Port()), b = Connect(server_->Port());
    // Gives the server time to take in both connections; otherwise the request below could get one
    // of the two places. The later pause lets it notice that they are gone.
    std::this_thread::sleep_for(200ms);
    const std::string answer = Page("/");
    EXPECT_EQ(Status(answer), 503);
    ::close(a);
    ::close(b);
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(Status(Page("/")), 200);
}

// The idle client never sends a request, so Run must not wait for it. The join returns only when
// Run has ended, and the time limit is well under what a stuck connection would need.
TEST_F(ServerTest, StopEndsRunWhileClientsHoldConnections) {
    Start();
    int idle = Connect(server_->Port());
    std::this_thread::sleep_for(100ms);
    const auto start = std::chrono::steady_clock::now();
    server_->Stop();
    thread_.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    ::close(idle);
    // The listening socket must be gone too, so a new connection is refused.
    EXPECT_LT(Connect(server_->Port()), 0);
}

TEST(Qr, TheTerminalAndSvgDrawingsShowEveryModule) {
    std::optional<QrMatrix> qr = EncodeQr("http://192.168.1.20:8080/");
    ASSERT_TRUE(qr);
    // A version has 17 + 4 * version modules a side, here 17 + 8 = 25. The address is 25 bytes
    // long, too many for version 1.
    EXPECT_EQ(qr->size, 25);  // version 2
    // The finder pattern's corner modules.
    EXPECT_TRUE(qr->Dark(0, 0));
    EXPECT_TRUE(qr->Dark(qr->size - 1, 0));
    EXPECT_TRUE(qr->Dark(0, qr->size - 1));
    // The light separator around the finder pattern, just outside its 7 by 7 modules.
    EXPECT_FALSE(qr->Dark(7, 7));
    int dark = 0;
    for (bool d : qr->dark) dark += d;
    const std::string svg = QrSvg(*qr);
    int squares = 0;
    // Each dark module is drawn as its own unit square, so counting the squares shows that none is
    // missing or drawn twice. The view box below is 25 modules and a quiet zone of 4 on both
    // sides: 33.
    for (std::size_t at = svg.find("h1v1h-1z"); at != std::string::npos; at = svg.find("h1v1h-1z", at + 1)) ++squares;
    EXPECT_EQ(squares, dark);
    EXPECT_NE(svg.find("viewBox=\"0 0 33 33\""), std::string::npos);
    // Two module rows a line, the quiet zone around: 33 rows in 17 lines of 33 cells.
    const std::string text = QrTerminalText(*qr, false);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 17);
    EXPECT_EQ(text.find("\x1b"), std::string::npos);
    // With the second argument true the drawing sets black on white by escape codes; with false,
    // as above, it must hold no escape at all.
    EXPECT_NE(QrTerminalText(*qr, true).find("\x1b[30;47m"), std::string::npos);
}

TEST(Poster, NamesTheAddressAndEscapesIt) {
    // The address is passed raw and must come out escaped, while the drawing is markup and must
    // pass through untouched.
    const std::string page = PosterPage("Winter &amp; Open", "http://10.0.0.5:8080/?<x>", "<svg></svg>");
    EXPECT_NE(page.find("<svg></svg>"), std::string::npos);
    EXPECT_NE(page.find("http://10.0.0.5:8080/?&lt;x&gt;"), std::string::npos);
    EXPECT_NE(page.find("@media print"), std::string::npos);
    EXPECT_EQ(SiteAddresses("10.1.2.3", 8080), std::vector<std::string>{"http://10.1.2.3:8080/"});
    // An IPv6 address goes in brackets, since its own colons would run into the one before the
    // port.
    EXPECT_EQ(SiteAddresses("::1", 81), std::vector<std::string>{"http://[::1]:81/"});
    for (const std::string& address : SiteAddresses("", 8080)) EXPECT_TRUE(address.ends_with(":8080/")) << address;
}

}  // namespace
}  // namespace brevanto::testing
