#include "serve/page_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <httplib.h>

namespace brevanto {

namespace {

using Clock = std::chrono::steady_clock;

int MillisecondsUntil(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 60000));
}

// Waits until the socket is readable (or writable), up to `ms`.
bool WaitFor(int fd, short events, int ms) {
    pollfd p{fd, events, 0};
    for (;;) {
        int n = ::poll(&p, 1, ms);
        if (n < 0 && errno == EINTR) continue;
        return n > 0;
    }
}

std::string AddressText(const sockaddr_storage& a, int& port) {
    char host[INET6_ADDRSTRLEN] = "";
    if (a.ss_family == AF_INET) {
        const auto& in = reinterpret_cast<const sockaddr_in&>(a);
        ::inet_ntop(AF_INET, &in.sin_addr, host, sizeof host);
        port = ntohs(in.sin_port);
    } else if (a.ss_family == AF_INET6) {
        const auto& in6 = reinterpret_cast<const sockaddr_in6&>(a);
        ::inet_ntop(AF_INET6, &in6.sin6_addr, host, sizeof host);
        port = ntohs(in6.sin6_port);
    }
    return host;
}

// One connection as cpp-httplib reads and writes it. Reads come from a
// buffer (the parser takes a byte at a time) and stop for good once the
// request's time is up or its bytes are spent; the parser then sees the
// end of the stream and the connection is closed.
class ConnectionStream : public httplib::Stream {
public:
    ConnectionStream(int fd, const ServerLimits& limits) : fd_(fd), limits_(limits) {}

    // A new request starts: its clock and its byte count begin again.
    void StartRequest(Clock::time_point deadline) {
        deadline_ = deadline;
        budget_ = limits_.request_bytes;
    }
    bool Buffered() const { return begin_ < end_; }
    bool spent() const { return spent_; }

    bool is_readable() const override { return Buffered() || WaitFor(fd_, POLLIN, MillisecondsUntil(deadline_)); }
    bool is_writable() const override {
        return WaitFor(fd_, POLLOUT, static_cast<int>(limits_.write_time.count()));
    }

    ssize_t read(char* ptr, size_t size) override {
        if (!Buffered()) {
            if (budget_ == 0) {
                spent_ = true;
                return -1;
            }
            // The bytes that are there already, else a wait until the
            // request's time is up.
            ssize_t n = ::recv(fd_, buffer_, std::min(sizeof buffer_, budget_), MSG_DONTWAIT);
            while (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
                if (!WaitFor(fd_, POLLIN, MillisecondsUntil(deadline_))) {
                    spent_ = true;
                    return -1;
                }
                n = ::recv(fd_, buffer_, std::min(sizeof buffer_, budget_), MSG_DONTWAIT);
            }
            if (n <= 0) return n;
            budget_ -= static_cast<std::size_t>(n);
            begin_ = 0;
            end_ = static_cast<std::size_t>(n);
        }
        const std::size_t n = std::min(size, end_ - begin_);
        std::memcpy(ptr, buffer_ + begin_, n);
        begin_ += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        std::size_t sent = 0;
        while (sent < size) {
            ssize_t n = ::send(fd_, ptr + sent, size - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                // A reader that takes nothing for the write time is let go.
                if (!WaitFor(fd_, POLLOUT, static_cast<int>(limits_.write_time.count()))) return -1;
                continue;
            }
            if (n <= 0) return -1;
            sent += static_cast<std::size_t>(n);
        }
        return static_cast<ssize_t>(size);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage a{};
        socklen_t len = sizeof a;
        port = 0;
        ip = ::getpeername(fd_, reinterpret_cast<sockaddr*>(&a), &len) == 0 ? AddressText(a, port) : "";
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage a{};
        socklen_t len = sizeof a;
        port = 0;
        ip = ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) == 0 ? AddressText(a, port) : "";
    }
    socket_t socket() const override { return fd_; }

private:
    int fd_;
    const ServerLimits& limits_;
    Clock::time_point deadline_;
    std::size_t budget_ = 0;
    bool spent_ = false;
    char buffer_[4096];
    std::size_t begin_ = 0, end_ = 0;
};

// A connection's bytes in memory, with the byte limit of a request.
class MemoryStream : public httplib::Stream {
public:
    MemoryStream(std::string_view input, std::size_t request_bytes) : input_(input), limit_(request_bytes) {}
    std::string output;

    void StartRequest() { budget_ = limit_; }
    bool More() const { return at_ < input_.size(); }
    bool spent() const { return spent_; }

    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }
    ssize_t read(char* ptr, size_t size) override {
        if (budget_ == 0) {
            spent_ = true;
            return -1;
        }
        const std::size_t n = std::min({size, budget_, input_.size() - at_});
        std::memcpy(ptr, input_.data() + at_, n);
        at_ += n;
        budget_ -= n;
        return static_cast<ssize_t>(n);
    }
    ssize_t write(const char* ptr, size_t size) override {
        output.append(ptr, size);
        return static_cast<ssize_t>(size);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = "192.0.2.1";
        port = 1;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip = "192.0.2.2";
        port = 8080;
    }
    socket_t socket() const override { return -1; }

private:
    std::string_view input_;
    std::size_t at_ = 0;
    std::size_t limit_, budget_ = 0;
    bool spent_ = false;
};

// Set by the routing hook of the request being answered on this thread:
// the connection closes after the answer (a refused request may have left
// unread bytes behind it).
thread_local bool t_close_after = false;

constexpr std::string_view kBusy =
    "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 5\r\nConnection: close\r\nRetry-After: 2\r\n\r\nBusy\n";

}  // namespace

// cpp-httplib's request handling over a stream of ours: process_request
// parses one request, runs the routing hook and writes the answer. One
// object serves every worker, as the library's own server does; nothing in
// it changes while requests are answered.
class ServeProtocol : public httplib::Server {
    static constexpr socket_t kMarkSocket = 0x7fffffff;

public:
    ServeProtocol(LiveSite& site, const ServerLimits& limits) {
        set_pre_routing_handler([&site, &limits](const httplib::Request& req, httplib::Response& res) {
            Answer(site, limits, req, res);
            return HandlerResponse::Handled;
        });
        set_payload_max_length(0);
        set_keep_alive_max_count(static_cast<std::size_t>(limits.requests_per_connection));
        set_keep_alive_timeout(std::max<time_t>(1, static_cast<time_t>(limits.idle_time.count() / 1000)));
        // The library writes a body only while its server socket is set;
        // the sockets here are this server's own, so it gets a mark that
        // is never used as a socket.
        svr_sock_ = kMarkSocket;
    }
    ~ServeProtocol() override { svr_sock_ = INVALID_SOCKET; }
    bool Process(httplib::Stream& stream, bool last, bool& closed) {
        // A page is always sent whole: byte ranges (which the library takes
        // as they are asked, past the end of the page included) are dropped.
        return process_request(stream, last, closed, [](httplib::Request& req) { req.ranges.clear(); });
    }

private:
    static void Refuse(httplib::Response& res, int status, std::string_view text) {
        res.status = status;
        res.set_content(std::string(text) + "\n", "text/plain; charset=utf-8");
        res.set_header("Connection", "close");
        t_close_after = true;
    }

    static void Answer(LiveSite& site, const ServerLimits& limits, const httplib::Request& req,
                       httplib::Response& res) {
        res.set_header("X-Content-Type-Options", "nosniff");
        res.set_header("Referrer-Policy", "no-referrer");
        if (req.method != "GET" && req.method != "HEAD") {
            res.set_header("Allow", "GET, HEAD");
            return Refuse(res, 405, "Method Not Allowed: this server only shows pages.");
        }
        if (req.headers.size() > limits.max_headers) return Refuse(res, 431, "Request Header Fields Too Large");
        if ((req.has_header("Content-Length") && req.get_header_value("Content-Length") != "0") ||
            req.has_header("Transfer-Encoding"))
            return Refuse(res, 413, "Payload Too Large: a request for a page has no body.");
        std::shared_ptr<const SitePage> page = site.Find(req.path);
        if (!page) {
            res.status = 404;
            res.set_content("Not Found\n", "text/plain; charset=utf-8");
            return;
        }
        res.set_header("ETag", page->etag);
        res.set_header("Cache-Control", "no-cache");
        res.set_header("Content-Security-Policy",
                       "default-src 'none'; style-src 'unsafe-inline'; script-src 'unsafe-inline'; "
                       "connect-src 'self'; img-src data:");
        if (req.get_header_value("If-None-Match") == page->etag) {
            res.status = 304;
            return;
        }
        res.status = 200;
        // What is asked is bounded by the page, whatever the library asks.
        res.set_content_provider(page->html.size(), "text/html; charset=utf-8",
                                 [page](size_t offset, size_t length, httplib::DataSink& sink) {
                                     const std::string& html = page->html;
                                     if (offset >= html.size()) return true;
                                     return sink.write(html.data() + offset, std::min(length, html.size() - offset));
                                 });
    }
};

PageServer::PageServer(LiveSite& site, ServerLimits limits)
    : limits_(limits), protocol_(std::make_unique<ServeProtocol>(site, limits_)) {}

PageServer::~PageServer() {
    if (listen_fd_ >= 0) ::close(listen_fd_);
    for (int fd : wake_)
        if (fd >= 0) ::close(fd);
}

bool PageServer::Listen(const std::string& address, int port, std::string& error) {
    if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) {
        error = std::strerror(errno);
        return false;
    }
    // Every interface: the IPv6 wildcard with IPv4 mapped onto it, or the
    // IPv4 wildcard where the machine has no IPv6.
    std::vector<std::string> tries = address.empty() ? std::vector<std::string>{"::", "0.0.0.0"}
                                                     : std::vector<std::string>{address};
    for (const std::string& host : tries) {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        hints.ai_flags = AI_PASSIVE | AI_NUMERICHOST | AI_NUMERICSERV;
        addrinfo* found = nullptr;
        const std::string service = std::to_string(port);
        if (int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found); rc != 0) {
            error = "not an address: " + host + " (" + ::gai_strerror(rc) + ")";
            continue;
        }
        int fd = ::socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd >= 0) {
            int on = 1, off = 0;
            ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
            if (found->ai_family == AF_INET6) ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof off);
            if (::bind(fd, found->ai_addr, found->ai_addrlen) == 0 && ::listen(fd, 256) == 0) {
                sockaddr_storage bound{};
                socklen_t len = sizeof bound;
                ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &len);
                AddressText(bound, port_);
                listen_fd_ = fd;
                ::freeaddrinfo(found);
                return true;
            }
            error = "cannot listen on " + host + " port " + service + ": " + std::strerror(errno);
            ::close(fd);
        } else {
            error = std::strerror(errno);
        }
        ::freeaddrinfo(found);
    }
    return false;
}

void PageServer::Stop() {
    stopping_ = true;
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(wake_[1], &byte, 1);
}

bool PageServer::Waiting() {
    std::lock_guard lock(mutex_);
    return !queue_.empty();
}

void PageServer::Run() {
    for (int i = 0; i < limits_.workers; ++i) workers_.emplace_back([this] { Worker(); });
    while (!stopping_) {
        pollfd p[2] = {{listen_fd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (::poll(p, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (p[1].revents != 0 || stopping_) break;
        if (!(p[0].revents & POLLIN)) continue;
        int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            // Out of descriptors or a connection gone before it was taken:
            // a short pause, then on.
            if (errno == EMFILE || errno == ENFILE) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        std::unique_lock lock(mutex_);
        if (static_cast<int>(queue_.size() + active_.size()) >= limits_.max_connections) {
            lock.unlock();
            [[maybe_unused]] ssize_t n = ::send(fd, kBusy.data(), kBusy.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            ::close(fd);
            continue;
        }
        queue_.push_back(fd);
        lock.unlock();
        ready_.notify_one();
    }
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Wakes every worker that is reading or writing.
        for (int fd : active_) ::shutdown(fd, SHUT_RDWR);
    }
    ready_.notify_all();
    for (std::thread& w : workers_) w.join();
    workers_.clear();
    for (int fd : queue_) ::close(fd);
    queue_.clear();
    ::close(listen_fd_);
    listen_fd_ = -1;
}

void PageServer::Worker() {
    for (;;) {
        int fd;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            fd = queue_.front();
            queue_.pop_front();
            active_.insert(fd);
        }
        Serve(fd);
        {
            std::lock_guard lock(mutex_);
            active_.erase(fd);
        }
        ::close(fd);
    }
}

std::string PageServer::AnswerBytes(std::string_view input) {
    MemoryStream stream(input, limits_.request_bytes);
    for (int served = 0; served < limits_.requests_per_connection && (served == 0 || stream.More()); ++served) {
        stream.StartRequest();
        t_close_after = false;
        bool closed = false;
        if (!protocol_->Process(stream, false, closed) || closed || t_close_after || stream.spent()) break;
    }
    return stream.output;
}

void PageServer::Serve(int fd) {
    ConnectionStream stream(fd, limits_);
    for (int served = 0; served < limits_.requests_per_connection && !stopping_; ++served) {
        if (served > 0 && !stream.Buffered()) {
            // The wait for the next request on a kept-alive connection,
            // given up early when other connections are waiting for a
            // worker.
            const auto idle_end = Clock::now() + limits_.idle_time;
            bool readable = false;
            while (!readable && !stopping_ && Clock::now() < idle_end) {
                readable = WaitFor(fd, POLLIN, std::min(50, MillisecondsUntil(idle_end)));
                if (!readable && Waiting()) break;
            }
            if (!readable) return;
        }
        stream.StartRequest(Clock::now() + limits_.request_time);
        t_close_after = false;
        bool closed = false;
        const bool last = served + 1 == limits_.requests_per_connection;
        if (!protocol_->Process(stream, last, closed) || closed || t_close_after || stream.spent()) return;
    }
}

}  // namespace brevanto
