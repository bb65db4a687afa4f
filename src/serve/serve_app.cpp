/*
 * Runs the page server from start-up to shutdown. The arguments become a request, the server
 * listens, and the port it got goes into the addresses to print. The first address also feeds the
 * QR code and the poster, which is added to the site before serving begins. The main thread then
 * stays in Run while a second thread waits for a stop signal and calls Stop.
 */
#include "serve/serve_app.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <ostream>
#include <thread>

#include "cli/html_page.h"
#include "cli/site.h"
#include "cli/site_command.h"
#include "serve/page_server.h"
#include "serve/qr.h"

namespace brevanto {

namespace {

// An IPv6 address has colons of its own, so it needs brackets to keep them apart from the port:
// "::1" becomes "[::1]".
std::string HostInUrl(const std::string& host) {
    return host.find(':') != std::string::npos ? "[" + host + "]" : host;
}

}  // namespace

std::vector<std::string> SiteAddresses(const std::string& bound, int port) {
    const std::string suffix = ":" + std::to_string(port) + "/";
    std::vector<std::string> out;
    if (!bound.empty() && bound != "::" && bound != "0.0.0.0") return {"http://" + HostInUrl(bound) + suffix};
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) == 0) {
        for (ifaddrs* a = list; a; a = a->ifa_next) {
            // An interface may come without an address, so the null test must precede the family
            // test.
            if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET) continue;
            if ((a->ifa_flags & IFF_UP) == 0 || (a->ifa_flags & IFF_LOOPBACK) != 0) continue;
            char host[INET_ADDRSTRLEN] = "";
            ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(a->ifa_addr)->sin_addr, host, sizeof host);
            std::string url = "http://" + std::string(host) + suffix;
            // Repeated addresses are listed once, and the order found is kept because callers put
            // the first one on the poster.
            if (std::find(out.begin(), out.end(), url) == out.end()) out.push_back(url);
        }
        ::freeifaddrs(list);
    }
    if (out.empty()) out.push_back("http://127.0.0.1" + suffix);
    return out;
}

std::string PosterPage(const std::string& title, const std::string& address, const std::string& qr_svg) {
    PageFrame frame;
    frame.head =
        "<style>\n"
        "body{text-align:center}\n"
        ".qr{width:min(80vw,60vh);margin:1em auto}\n"
        ".qr svg{width:100%;height:auto;display:block}\n"
        ".address{font-size:2em;font-family:\"DejaVu Sans Mono\",monospace;word-break:break-all}\n"
        "@media print{@page{size:portrait;margin:15mm}body{font-size:14pt}.qr{width:120mm}h1{font-size:2.2em}}\n"
        "</style>\n";
    // The title goes into the markup as it is, so the caller passes it as HTML already; the
    // address is plain text and is escaped below.
    std::string body = "<h1>" + title + "</h1>\n<h2>Pairings and standings on your phone</h2>\n";
    body += "<div class=\"qr\">" + qr_svg + "</div>\n";
    body += "<p>Scan the code, or type this address on a phone on the venue's network:</p>\n";
    body += "<p class=\"address\">" + HtmlEscaped(address) + "</p>\n";
    body += "<p>The pages show what the director last saved and update themselves.</p>\n";
    return SimplePage("Poster - " + title, body, frame);
}

int RunServe(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ServeRequest a;
    try {
        a = ParseServeRequest(args);
    } catch (const Usage& usage) {
        err << "brevanto: " << usage.message << " (brevanto --help)\n";
        return 2;
    }
    std::string error;

    // The signals end the server in a thread of their own: every other
    // thread has them blocked, so Ctrl-C and SIGTERM reach sigwait here.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    sigaddset(&stop_signals, SIGHUP);
    // Threads inherit the mask of the thread that creates them, so this must come before any
    // thread is started.
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
    // Without this, writing to a connection the client has closed could end the whole process;
    // ignored, the write just fails.
    signal(SIGPIPE, SIG_IGN);

    LiveSite site(a.folder, a.site);
    PageServer server(site);
    // Listening comes before the addresses are built, because with port 0 the real port is known
    // only afterwards.
    if (!server.Listen(a.bind, a.port, error)) {
        err << "brevanto: " << error << "\n";
        return 1;
    }
    const std::vector<std::string> addresses = SiteAddresses(a.bind, server.Port());
    std::string title = "Pairings and standings";
    for (const SectionSummary& s : site.Sections())
        if (!s.title.empty()) {
            title = HtmlText(s.title);
            break;
        }
    // Text too long for a QR code is no error: the poster then has an empty picture box and the
    // terminal no code, but both still give the address.
    std::optional<QrMatrix> qr = EncodeQr(addresses.front());
    site.AddFixedPage("/poster.html", PosterPage(title, addresses.front(), qr ? QrSvg(*qr) : ""));

    out << "Serving the data files of " << a.folder << " on port " << server.Port() << ".\n";
    out << "Players type" << (addresses.size() > 1 ? " one of" : "") << ":\n";
    for (const std::string& address : addresses) out << "  " << address << "\n";
    // Colour escapes are written only to a terminal, so redirected output stays free of them.
    if (qr) out << QrTerminalText(*qr, isatty(STDOUT_FILENO) != 0);
    out << "Poster for the wall: " << addresses.front() << "poster.html\n";
    out << "Pages show the last save (F3). Ctrl-C stops the server.\n";
    out.flush();

    std::thread signals([&] {
        int signal_number = 0;
        sigwait(&stop_signals, &signal_number);
        server.Stop();
    });
    server.Run();
    // Run ends through Stop, or when listening failed: then the signal
    // thread is woken with the signal it waits for.
    pthread_kill(signals.native_handle(), SIGTERM);
    // The thread uses the server and the signal set by reference, so it must end before they go
    // out of scope.
    signals.join();
    out << "Server stopped.\n";
    out.flush();
    return 0;
}

}  // namespace brevanto
