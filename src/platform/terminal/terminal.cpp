#include "platform/terminal/terminal.h"

#ifndef _XOPEN_SOURCE_EXTENDED
#define _XOPEN_SOURCE_EXTENDED 1
#endif

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <functional>
#include <iostream>
#include <string>
#include <utility>

#include "platform/cp437.h"
#include "platform/key_decoder.h"

namespace brevanto {
namespace {

// ---------------------------------------------------------------------------
// Signal state. A signal handler can reach nothing but globals, so the little
// it needs lives here, set up by Open and cleared by the destructor (there is
// at most one Terminal). Nothing else of the program is global.
struct SignalState {
    volatile sig_atomic_t pending_exit = 0;  // SIGINT/SIGTERM/SIGHUP received
    volatile sig_atomic_t resized = 0;       // SIGWINCH received
    int wake_read = -1;                      // self-pipe: handlers write, the key loop polls
    int wake_write = -1;
    int tty_out = -1;
    termios saved_mode{};                    // the terminal's mode before we took it
    bool have_saved_mode = false;
    char reset[512] = {};                    // bytes that put the terminal back (written by handlers)
    std::size_t reset_len = 0;
    struct sigaction old_actions[NSIG] = {};
};
SignalState g_sig;

constexpr int kExitSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGQUIT};
alignas(16) char g_alt_stack[64 * 1024];

void Wake() {
    int saved = errno;
    if (g_sig.wake_write >= 0) {
        ssize_t r = write(g_sig.wake_write, "x", 1);
        (void)r;
    }
    errno = saved;
}

// Async-signal-safe: only write() and tcsetattr().
void RestoreFromHandler() {
    if (g_sig.tty_out >= 0 && g_sig.reset_len > 0) {
        ssize_t r = write(g_sig.tty_out, g_sig.reset, g_sig.reset_len);
        (void)r;
    }
    if (g_sig.have_saved_mode) tcsetattr(STDIN_FILENO, TCSANOW, &g_sig.saved_mode);
}

extern "C" void OnExitSignal(int sig) {
    if (g_sig.pending_exit != 0) {
        // A second request while the program is busy: end now.
        RestoreFromHandler();
        signal(sig, SIG_DFL);
        raise(sig);
        _exit(128 + sig);
    }
    g_sig.pending_exit = sig;
    Wake();
}

extern "C" void OnResize(int) {
    g_sig.resized = 1;
    Wake();
}

extern "C" void OnCrash(int sig) {
    RestoreFromHandler();
    // Back to whatever handled the signal before us (the default, or a
    // sanitizer's reporter), which takes over when this handler returns.
    sigaction(sig, &g_sig.old_actions[sig], nullptr);
    raise(sig);
}

void AppendReset(const char* capname) {
    const char* s = tigetstr(const_cast<char*>(capname));
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return;
    std::size_t n = std::strlen(s);
    if (g_sig.reset_len + n >= sizeof g_sig.reset) return;
    std::memcpy(g_sig.reset + g_sig.reset_len, s, n);
    g_sig.reset_len += n;
}

void Install(int sig, void (*handler)(int), int flags) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = flags;
    sigaction(sig, &sa, &g_sig.old_actions[sig]);
}

void Uninstall(int sig) { sigaction(sig, &g_sig.old_actions[sig], nullptr); }

std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// PC colour number (blue = 1, red = 4) to ANSI/curses colour number (red = 1, blue = 4).
int AnsiColor(int pc) {
    static constexpr int kAnsi[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                     COLOR_RED, COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
    return (pc & 8) + kAnsi[pc & 7];
}

// Whether the locale's character set has the character, in one column.
bool LocaleShows(char32_t cp) {
    const auto wc = static_cast<wchar_t>(cp);
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    return std::wcrtomb(bytes, wc, &state) != static_cast<std::size_t>(-1) && wcwidth(wc) == 1;
}

// The code points of bytes 128..255 in the locale's single-byte character
// set (0 where a byte is no character).
std::array<char32_t, 128> LocaleHighBytes() {
    std::array<char32_t, 128> high{};
    for (int b = 128; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        wchar_t wc = 0;
        std::mbstate_t state{};
        if (std::mbrtowc(&wc, &byte, 1, &state) == 1) high[static_cast<std::size_t>(b - 128)] = static_cast<char32_t>(wc);
    }
    return high;
}

}  // namespace

struct Terminal::Impl {
    SCREEN* term = nullptr;
    KeyDecoder decoder;
    std::array<wchar_t, 256> glyph{};
    std::array<Cell, kScreenCols * kScreenRows> shown{};
    bool shown_valid = false;
    bool too_small = false;
    int shown_cols = -1, shown_rows = -1;  // the size the request was drawn for
    bool colors = false;
    bool colors16 = false;
    std::array<short, 16 * 8> pairs{};  // curses pair of (text, back), 0 = none yet
    short next_pair = 1;
    int cursor_visibility = -1;
    std::int64_t last_render_ms = 0;
    std::function<std::string()> exit_hook;  // run once before a signal ends the program

    explicit Impl(KeyDecoder d) : decoder(d) {}

    short PairFor(int fg, int bg) {
        short& p = pairs[static_cast<std::size_t>(fg * 8 + bg)];
        if (p == 0 && next_pair < COLOR_PAIRS && next_pair < 32767) {
            init_pair(next_pair, static_cast<short>(fg), static_cast<short>(bg));
            p = next_pair++;
        }
        return p;
    }

    void DrawCell(int col, int row, Cell c) {
        const int text = c.attr & 0x0F;
        const int back = (c.attr >> 4) & 0x07;
        attr_t a = A_NORMAL;
        short pair = 0;
        if (colors) {
            int fg = AnsiColor(text);
            if (!colors16 && fg >= 8) {
                fg -= 8;
                // Bold stands for the bright colours; a blank shows none, and
                // leaving it plain keeps a blank drawn and a blank cleared
                // alike on the terminal, whatever ncurses chose to send.
                if (c.ch != ' ') a |= A_BOLD;
            }
            pair = PairFor(fg, AnsiColor(back));
        } else {
            // Monochrome: a light background is reverse video, bright text bold,
            // text colour 1 on black underlined (as on a monochrome adapter).
            if (back != 0) a |= A_REVERSE;
            if (text & 8) a |= A_BOLD;
            if (back == 0 && (text & 7) == 1) a |= A_UNDERLINE;
            if (back == 0 && text == 0) a |= A_INVIS;
        }
        if (c.attr & 0x80) a |= A_BLINK;
        wchar_t wc[2] = {glyph[c.ch], L'\0'};
        cchar_t cc;
        setcchar(&cc, wc, a, pair, nullptr);
        mvadd_wch(row - 1, col - 1, &cc);
    }

    void SetCursor(int visibility) {
        if (visibility != cursor_visibility) {
            curs_set(visibility);
            cursor_visibility = visibility;
        }
    }

    void ShowEnlargeRequest() {
        if (too_small && shown_cols == COLS && shown_rows == LINES) return;
        shown_cols = COLS;
        shown_rows = LINES;
        attrset(A_NORMAL);
        erase();
        std::string text = "Please enlarge the terminal to at least 80 x 25 (now " + std::to_string(COLS) +
                           " x " + std::to_string(LINES) + "). Keys are ignored until then.";
        // Word-wrapped to the width there is.
        int row = 0;
        std::size_t pos = 0;
        const std::size_t width = COLS > 0 ? static_cast<std::size_t>(COLS) : 1;
        while (pos < text.size() && row < LINES) {
            std::size_t len = std::min(width, text.size() - pos);
            if (pos + len < text.size()) {
                std::size_t space = text.rfind(' ', pos + len);
                if (space != std::string::npos && space > pos) len = space - pos;
            }
            mvaddnstr(row++, 0, text.c_str() + pos, static_cast<int>(len));
            pos += len;
            while (pos < text.size() && text[pos] == ' ') ++pos;
        }
        SetCursor(0);
        refresh();
    }

    void Render(const Screen& screen) {
        last_render_ms = NowMs();
        if (LINES < kScreenRows || COLS < kScreenCols) {
            ShowEnlargeRequest();
            too_small = true;
            shown_valid = false;
            return;
        }
        too_small = false;
        if (!shown_valid) {
            attrset(A_NORMAL);
            erase();
            clearok(curscr, TRUE);
        }
        for (int row = 1; row <= kScreenRows; ++row) {
            for (int col = 1; col <= kScreenCols; ++col) {
                const Cell& c = screen.At(col, row);
                Cell& old = shown[static_cast<std::size_t>((row - 1) * kScreenCols + col - 1)];
                if (shown_valid && c == old) continue;
                DrawCell(col, row, c);
                old = c;
            }
        }
        shown_valid = true;
        const int row = screen.CursorRow(), col = screen.CursorCol();
        if (screen.CursorHidden() || row < 1 || row > kScreenRows || col < 1 || col > kScreenCols) {
            SetCursor(0);
            move(kScreenRows - 1, kScreenCols - 1);
        } else {
            SetCursor(1);
            move(row - 1, col - 1);
        }
        refresh();
    }

    void Resize() {
        winsize ws{};
        if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
            resizeterm(ws.ws_row, ws.ws_col);
        shown_valid = false;
        shown_cols = shown_rows = -1;
    }

    [[noreturn]] void ExitOnSignal(int sig) {
        // The program's last word (the recovery file) first; whatever it
        // fails at, the program still ends.
        std::string fate = "data not saved since the last save are lost";
        if (auto hook = std::move(exit_hook)) {
            exit_hook = nullptr;
            try {
                fate = hook();
            } catch (...) {
            }
        }
        endwin();
        std::fflush(nullptr);
        const char* what = sig == SIGHUP ? "SIGHUP (hangup)" : sig == SIGINT ? "SIGINT (interrupt)" : "SIGTERM";
        std::fprintf(stderr, "brevanto: ended by %s; %s.\n", what, fate.c_str());
        std::fflush(stderr);
        signal(sig, SIG_DFL);
        raise(sig);
        _exit(128 + sig);
    }

    // Acts on what the signal handlers noted; true when the screen must be redrawn.
    bool HandleSignals() {
        char buf[64];
        while (read(g_sig.wake_read, buf, sizeof buf) > 0) {
        }
        if (g_sig.pending_exit != 0) ExitOnSignal(g_sig.pending_exit);
        if (g_sig.resized != 0) {
            g_sig.resized = 0;
            Resize();
            return true;
        }
        return false;
    }

    // Waits at most timeout_ms (-1: no limit) for the terminal or a signal,
    // feeds what the terminal sent to the decoder and acts on signals (a
    // resize redraws `screen`). Keys typed while the terminal is too small
    // are dropped.
    void Wait(int timeout_ms, const Screen& screen) {
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {g_sig.wake_read, POLLIN, 0}};
        int r = poll(fds, 2, timeout_ms);
        if (r < 0) {
            if (errno != EINTR) ExitOnSignal(SIGHUP);
        }
        if (HandleSignals()) Render(screen);
        if (r > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
            unsigned char buf[256];
            ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
            if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) {
                ExitOnSignal(SIGHUP);  // the terminal has gone away
            }
            const std::int64_t now = NowMs();
            for (ssize_t i = 0; i < n; ++i) decoder.Feed(buf[i], now);
        }
        decoder.Expire(NowMs());
        if (too_small) decoder.Clear();
    }
};

std::unique_ptr<Terminal> Terminal::Open() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::cerr << "brevanto: standard input and output must be a terminal "
                     "(run with --keys SCRIPT to work without one)\n";
        return nullptr;
    }
    if (g_sig.wake_read >= 0) {
        std::cerr << "brevanto: the terminal is already in use\n";
        return nullptr;
    }
    const char* term_name = std::getenv("TERM");
    if (term_name == nullptr || *term_name == '\0') {
        std::cerr << "brevanto: TERM is not set, so the terminal type is unknown\n";
        return nullptr;
    }
    // Only the character type: curses needs it for the wide characters, while
    // numbers in files and listings must keep the C locale's format. A
    // locale of plain ASCII (LANG=C or POSIX, or one not installed) says
    // nothing about the terminal, and today's terminals take UTF-8; a
    // locale that names another character set (ISO-8859-1 and the like)
    // is the terminal's, and the screen is drawn in it.
    std::setlocale(LC_CTYPE, "");
    if (std::strcmp(nl_langinfo(CODESET), "ANSI_X3.4-1968") == 0) std::setlocale(LC_CTYPE, "C.UTF-8");
    const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    const bool multibyte = MB_CUR_MAX > 1;

    g_sig.have_saved_mode = tcgetattr(STDIN_FILENO, &g_sig.saved_mode) == 0;
    SCREEN* scr = newterm(nullptr, stdout, stdin);
    if (scr == nullptr) {
        std::cerr << "brevanto: cannot use the terminal type \"" << term_name
                  << "\" (no terminfo entry for it?)\n";
        return nullptr;
    }
    set_term(scr);
    const char* cup = tigetstr(const_cast<char*>("cup"));
    if (cup == nullptr || cup == reinterpret_cast<const char*>(-1)) {
        endwin();
        delscreen(scr);
        std::cerr << "brevanto: the terminal type \"" << term_name << "\" cannot place the cursor\n";
        return nullptr;
    }
    raw();
    noecho();
    nonl();
    keypad(stdscr, FALSE);
    intrflush(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    leaveok(stdscr, FALSE);

    std::unique_ptr<Terminal> t(new Terminal);
    const TerminalFamily family = FamilyFromTerm(term_name);
    // A multibyte set other than UTF-8 is read as Latin-1, as before.
    t->impl_ = std::make_unique<Impl>(utf8 || multibyte ? KeyDecoder(family, utf8) : KeyDecoder(family, LocaleHighBytes()));
    Impl& im = *t->impl_;
    im.term = scr;
    if (has_colors()) {
        start_color();
        im.colors = true;
        im.colors16 = COLORS >= 16;
    }
    // Each byte in the terminal's character set where it has the glyph, an
    // ASCII stand-in where not, so every cell takes one column.
    const std::array<char32_t, 256> glyphs = TerminalGlyphs(LocaleShows);
    for (std::size_t b = 0; b < glyphs.size(); ++b) im.glyph[b] = static_cast<wchar_t>(glyphs[b]);

    g_sig.tty_out = STDOUT_FILENO;
    g_sig.reset_len = 0;
    AppendReset("sgr0");
    AppendReset("cnorm");
    AppendReset("rmcup");
    int fds[2];
    if (pipe(fds) != 0) {
        endwin();
        delscreen(scr);
        std::cerr << "brevanto: cannot set up the terminal (" << std::strerror(errno) << ")\n";
        return nullptr;
    }
    for (int fd : fds) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    g_sig.wake_read = fds[0];
    g_sig.wake_write = fds[1];
    g_sig.pending_exit = 0;
    g_sig.resized = 0;

    stack_t ss{};
    ss.ss_sp = g_alt_stack;
    ss.ss_size = sizeof g_alt_stack;
    sigaltstack(&ss, nullptr);
    // No SA_RESTART: a system call the program is waiting in (a write to a
    // printer FIFO nobody empties, a sleep) returns EINTR, the activity
    // gives up, and the next key wait ends the run after the recovery write.
    for (int sig : kExitSignals) Install(sig, OnExitSignal, 0);
    Install(SIGWINCH, OnResize, SA_RESTART);
    for (int sig : kCrashSignals) Install(sig, OnCrash, SA_ONSTACK);
    im.Resize();  // pick up the current size
    return t;
}

Terminal::~Terminal() {
    if (!impl_) return;
    for (int sig : kCrashSignals) Uninstall(sig);
    Uninstall(SIGWINCH);
    for (int sig : kExitSignals) Uninstall(sig);
    impl_->SetCursor(1);
    endwin();
    delscreen(impl_->term);
    if (g_sig.have_saved_mode) tcsetattr(STDIN_FILENO, TCSANOW, &g_sig.saved_mode);
    close(g_sig.wake_read);
    close(g_sig.wake_write);
    g_sig.wake_read = g_sig.wake_write = -1;
    g_sig.tty_out = -1;
    g_sig.reset_len = 0;
    stack_t ss{};
    ss.ss_flags = SS_DISABLE;
    sigaltstack(&ss, nullptr);
}

void Terminal::Show(const Screen& screen) { impl_->Render(screen); }

bool Terminal::Monochrome() const { return !impl_->colors; }

void Terminal::SetExitHook(std::function<std::string()> hook) { impl_->exit_hook = std::move(hook); }

int Terminal::NextKey(const Screen& screen) {
    Impl& im = *impl_;
    im.Render(screen);
    for (;;) {
        if (g_sig.pending_exit != 0) im.HandleSignals();
        if (!im.too_small && im.decoder.HasKey()) return im.decoder.TakeKey();
        std::int64_t wait = im.decoder.WaitMs(NowMs());
        im.Wait(wait < 0 ? -1 : static_cast<int>(wait) + 1, screen);
    }
}

bool Terminal::KeyWaiting(const Screen& screen) {
    Impl& im = *impl_;
    // Listings poll between their items: keep what they draw in view.
    if (NowMs() - im.last_render_ms >= 40) im.Render(screen);
    im.Wait(0, screen);
    return !im.too_small && im.decoder.HasKey();
}

}  // namespace brevanto
