// The first parallel port. What it is on this machine is the setting
// BREVANTO_PRINTER: a file, a character device or a FIFO that a program
// reads (bytes written as they are; anything else, or a FIFO nobody reads,
// cannot be opened: "Printer error."), or
// "|command" (the text piped to the command, converted from CP437 to UTF-8
// so a spooler prints the box characters). Unset: the system spooler when a
// default printer is configured, else no printer (never ready); the spooler
// is asked ("lpstat -d") when something is first printed, not at start-up.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace brevanto {

class Printer {
public:
    virtual ~Printer() = default;
    // Ready, not busy, paper in, no error.
    virtual bool Ready() = 0;
    // Starts a print job; false when the port cannot be opened.
    virtual bool Open() = 0;
    // Sends CP437 bytes; false on a write failure.
    virtual bool Write(std::string_view bytes) = 0;
    // Ends the job; false when it failed (the spooler refused it, say).
    virtual bool Close() = 0;
};

// A printer that is never ready (no printer attached).
class NoPrinter : public Printer {
public:
    bool Ready() override { return false; }
    bool Open() override { return false; }
    bool Write(std::string_view) override { return false; }
    bool Close() override { return false; }
};

// Writes to a file or device path, appending (as paper accumulates), or
// pipes to a command.
class PortPrinter : public Printer {
public:
    explicit PortPrinter(std::string target) : target_(std::move(target)) {}
    ~PortPrinter() override;
    bool Ready() override;
    bool Open() override;
    bool Write(std::string_view bytes) override;
    bool Close() override;

private:
    bool IsCommand() const { return !target_.empty() && target_[0] == '|'; }
    std::string target_;
    std::FILE* out_ = nullptr;
    bool failed_ = false;
};

// The system spooler's default printer, found when first used: it asks
// "lpstat -d" once, then prints through "lp -s" when a default destination
// is named, and is never ready when none is.
class SpoolerPrinter : public Printer {
public:
    bool Ready() override { return Port().Ready(); }
    bool Open() override { return Port().Open(); }
    bool Write(std::string_view bytes) override { return Port().Write(bytes); }
    bool Close() override { return Port().Close(); }

private:
    Printer& Port();
    std::unique_ptr<Printer> port_;
};

// The printer named by the environment (see above).
std::unique_ptr<Printer> PrinterFromEnvironment();

}  // namespace brevanto
