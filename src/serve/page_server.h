// The live server of `brevanto serve`: read-only HTTP over a LiveSite.
//
// The HTTP parsing, the routing hook and the response writing are
// cpp-httplib's; the sockets are this server's own, so that it can bound
// what a client may hold: a fixed pool of workers, a cap on the connections
// being served or waiting (one over the cap gets "503" and is closed), a
// time limit on receiving a whole request (a client that trickles its
// request in gets closed however slowly it sends), a limit on the bytes of
// a request (request line, headers and any body), a limit on the number of
// headers, and GET and HEAD only.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "cli/site.h"

namespace brevanto {

struct ServerLimits {
    int workers = 64;                     // connections served at once
    int max_connections = 512;            // served and waiting
    std::chrono::milliseconds request_time{5000};  // to receive one whole request head
    std::chrono::milliseconds idle_time{2000};     // a kept-alive connection's wait for its next request
    std::chrono::milliseconds write_time{10000};   // for each write to make progress
    std::size_t request_bytes = 32 * 1024;         // request line, headers and body together
    std::size_t max_headers = 100;
    int requests_per_connection = 1000;
};

class ServeProtocol;

class PageServer {
public:
    PageServer(LiveSite& site, ServerLimits limits = {});
    ~PageServer();
    PageServer(const PageServer&) = delete;
    PageServer& operator=(const PageServer&) = delete;

    // Listens on `address` (empty: every interface, IPv6 and IPv4) and
    // `port` (0: any free port). False with the reason in `error`.
    bool Listen(const std::string& address, int port, std::string& error);
    int Port() const { return port_; }

    // Serves until Stop; returns once every connection is closed and every
    // worker has ended.
    void Run();
    // Ends Run from any thread.
    void Stop();

    // The answers to `input` taken as the bytes one connection sent, as a
    // connection is served but without a socket (no time limits): what the
    // fuzz target checks.
    std::string AnswerBytes(std::string_view input);

private:
    void Worker();
    void Serve(int fd);
    bool Waiting();

    ServerLimits limits_;
    std::unique_ptr<ServeProtocol> protocol_;
    int listen_fd_ = -1;
    int wake_[2] = {-1, -1};
    int port_ = 0;
    std::atomic<bool> stopping_{false};

    std::mutex mutex_;  // guards the queue and the sets below
    std::condition_variable ready_;
    std::deque<int> queue_;
    std::set<int> active_;
    std::vector<std::thread> workers_;
};

}  // namespace brevanto
