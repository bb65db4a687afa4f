#include "platform/printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "platform/cp437.h"
#include "platform/files.h"

namespace brevanto {

namespace {

std::FILE* OpenPort(const std::string& path) {
    // Opened without blocking, so a FIFO nobody reads is refused at once
    // (ENXIO) instead of hanging the program; a printer is a file the
    // listing goes into, a character device or a FIFO someone reads.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))) {
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* f = ::fdopen(fd, "ab");
    if (!f) ::close(fd);
    return f;
}

}  // namespace

PortPrinter::~PortPrinter() {
    if (out_) Close();
}

bool PortPrinter::Ready() {
    if (target_.empty()) return false;
    if (IsCommand()) return target_.size() > 1;
    // A device or file: ready when it can be written, or created in an
    // existing, writable directory.
    return MayWrite(target_);
}

bool PortPrinter::Open() {
    if (out_) Close();
    failed_ = false;
    // A command that ends before reading everything (a spooler that refuses
    // the job), or a FIFO's reader that goes away, must show as a failed
    // write, not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    if (IsCommand()) {
        out_ = ::popen(target_.c_str() + 1, "w");
    } else {
        out_ = OpenPort(target_);
    }
    return out_ != nullptr;
}


bool PortPrinter::Write(std::string_view bytes) {
    if (!out_ || failed_) return false;
    std::string converted;
    if (IsCommand()) {
        converted = Cp437ToUtf8(bytes);
        bytes = converted;
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), out_) != bytes.size()) failed_ = true;
    return !failed_;
}

bool PortPrinter::Close() {
    if (!out_) return false;
    bool ok = !failed_;
    if (IsCommand()) {
        int status = ::pclose(out_);
        ok = ok && status == 0;
    } else {
        ok = (std::fflush(out_) == 0) && ok;
        ok = (std::fclose(out_) == 0) && ok;
    }
    out_ = nullptr;
    return ok;
}

Printer& SpoolerPrinter::Port() {
    if (port_) return *port_;
    // Asked once, when something is first printed: starting a shell and the
    // spooler's client costs more than the rest of a start-up.
    std::FILE* p = ::popen("lpstat -d 2>/dev/null", "r");
    if (p) {
        char buf[256];
        std::string text;
        while (std::fgets(buf, sizeof buf, p)) text += buf;
        int status = ::pclose(p);
        if (status == 0 && text.find("system default destination:") != std::string::npos)
            port_ = std::make_unique<PortPrinter>("|lp -s");
    }
    if (!port_) port_ = std::make_unique<NoPrinter>();
    return *port_;
}

std::unique_ptr<Printer> PrinterFromEnvironment() {
    const char* env = std::getenv("BREVANTO_PRINTER");
    if (env && *env) return std::make_unique<PortPrinter>(env);
    return std::make_unique<SpoolerPrinter>();
}

}  // namespace brevanto
