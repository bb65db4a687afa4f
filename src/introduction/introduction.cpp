#include "introduction/introduction.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>

#include "platform/files.h"
#include "ui/toolkit.h"

#ifndef BREVANTO_DATA_DIR
#define BREVANTO_DATA_DIR "/usr/local/share/brevanto"
#endif
#ifndef BREVANTO_SOURCE_DATA_DIR
#define BREVANTO_SOURCE_DATA_DIR "data"
#endif
#ifndef BREVANTO_DATA_FROM_BIN
#define BREVANTO_DATA_FROM_BIN "../share/brevanto"
#endif

namespace brevanto {

namespace {

constexpr const char* kIntroName = "brevintr.doc";

using File = InputFile;

// The next line of the text without its line end (LF or CR LF), cut to 80
// characters; false at the end of the file. The rest of a long line is read
// and dropped, so a file without line ends costs no more memory than one line.
bool ReadTextLine(std::FILE* f, std::string& line) {
    line.clear();
    int c = std::fgetc(f);
    if (c == EOF) return false;
    for (; c != EOF && c != '\n'; c = std::fgetc(f))
        if (line.size() < kIntroWidth + 1) line.push_back(static_cast<char>(c));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kIntroWidth) line.resize(kIntroWidth);
    return true;
}

// The page number kept within 1..21.
int WrapPage(int page) { return page > kIntroPages ? 1 : page < 1 ? kIntroPages : page; }

void DrawPage(App& app, const std::vector<std::string>& lines, int page, bool paged) {
    Screen& s = app.scr();
    SetWindow(app, kFullScreen);
    SetColorRole(app, kNormal);
    s.ClearWindow();
    for (int i = 0; i < kIntroPageLines && i < static_cast<int>(lines.size()); ++i) {
        s.GotoXY(1, i + 1);
        s.Write(lines[static_cast<std::size_t>(i)]);
    }
    SetColorRole(app, kHeader);
    PromptLine(app, "  ---Page " + std::to_string(page) + (paged ? "---          PgUp/PgDn" : "---            PgUp/PgDn") +
                        "   Home = Top   End = Bottom   ESC = Quit");
    SetColorRole(app, kNormal);
    HideCursor(app);
}

// Where the pages come from: the text held in memory, or the file read page
// by page (reopened and skipped to the page when the reading does not simply
// go on to the next page).
class PageSource {
public:
    virtual ~PageSource() = default;
    // The lines of `page`; `next` says it follows the page shown last.
    virtual std::vector<std::string> Page(int page, bool next) = 0;
    // The last page that holds text (1 for an empty text): where End goes.
    virtual int LastPage() = 0;
};

// The page of the text's last line, within 1..21.
int LastPageOf(std::size_t lines) {
    const int pages = static_cast<int>((std::min<std::size_t>(lines, kIntroLines) + kIntroPageLines - 1) / kIntroPageLines);
    return std::max(pages, 1);
}

class MemoryPages : public PageSource {
public:
    explicit MemoryPages(std::vector<std::string> lines) : lines_(std::move(lines)) {}
    std::vector<std::string> Page(int page, bool) override {
        std::vector<std::string> out;
        const std::size_t first = static_cast<std::size_t>(page - 1) * kIntroPageLines;
        for (std::size_t i = first; i < first + kIntroPageLines && i < lines_.size(); ++i) out.push_back(lines_[i]);
        return out;
    }
    int LastPage() override { return LastPageOf(lines_.size()); }

private:
    std::vector<std::string> lines_;
};

class FilePages : public PageSource {
public:
    FilePages(App& app, std::string path) : app_(app), path_(std::move(path)) { Reopen(); }
    std::vector<std::string> Page(int page, bool next) override {
        std::string line;
        if (!next) {
            Reopen();
            for (int i = 0; file_ && i < (page - 1) * kIntroPageLines; ++i) ReadTextLine(file_.get(), line);
        }
        std::vector<std::string> out;
        while (file_ && static_cast<int>(out.size()) < kIntroPageLines && ReadTextLine(file_.get(), line))
            out.push_back(line);
        return out;
    }
    // Counted once, by reading the file through to its 504th line; the
    // next page is read from the start again.
    int LastPage() override {
        if (last_page_ == 0) {
            std::size_t lines = 0;
            std::string line;
            File f(std::fopen(path_.c_str(), "rb"));
            while (f && lines < static_cast<std::size_t>(kIntroLines) && ReadTextLine(f.get(), line)) ++lines;
            last_page_ = LastPageOf(lines);
        }
        return last_page_;
    }

private:
    void Reopen() {
        file_ = OpenRegularFile(path_);
        // The file went away after it was found: nothing to show; the main
        // menu reports the failure once the viewer is left.
        if (!file_) app_.t.io_error_pending = true;
    }
    App& app_;
    std::string path_;
    File file_;
    int last_page_ = 0;
};

}  // namespace

std::string FirstDataFolder(const std::vector<std::string>& folders, const std::string& otherwise) {
    for (const std::string& folder : folders)
        if (!folder.empty() && !FindIntroduction({folder + "/" + kIntroName}).empty()) return folder;
    return otherwise;
}

std::vector<std::string> DataFolderCandidates() {
    const std::string program = ProgramFolder();
    // Made plain ("bin/../share" as "share") so the name --help shows reads well.
    std::string beside;
    if (!program.empty())
        beside = (std::filesystem::path(program) / BREVANTO_DATA_FROM_BIN).lexically_normal().string();
    return {beside, BREVANTO_DATA_DIR, BREVANTO_SOURCE_DATA_DIR};
}

std::string DataFolder() { return FirstDataFolder(DataFolderCandidates(), BREVANTO_DATA_DIR); }

std::vector<std::string> IntroductionPlaces() { return {kIntroName, DataFolder() + "/" + kIntroName}; }

std::string FindIntroduction(const std::vector<std::string>& places) {
    for (const std::string& p : places)
        if (OpenRegularFile(p)) return p;
    return "";
}

void ShowIntroduction(App& app, const std::vector<std::string>& places) {
    Tournament& t = app.t;
    t.message_line.clear();
    const std::string path = FindIntroduction(places);
    if (path.empty()) {
        t.message_line = "Cannot find brevintr.doc.";
        return;
    }
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    bool paged = ec || size > kIntroMemoryBytes;
    std::unique_ptr<PageSource> source;
    if (!paged) {
        std::vector<std::string> lines;
        try {
            lines.reserve(kIntroLines);
        } catch (const std::bad_alloc&) {
            paged = true;
        }
        if (!paged) {
            File f = OpenRegularFile(path);
            if (!f) t.io_error_pending = true;  // gone since it was found
            std::string line;
            while (f && static_cast<int>(lines.size()) < kIntroLines && ReadTextLine(f.get(), line))
                lines.push_back(line);
            source = std::make_unique<MemoryPages>(std::move(lines));
        }
    }
    if (paged) source = std::make_unique<FilePages>(app, path);

    int page = 1;
    bool next = true;  // the file stands at the start of page 1
    for (;;) {
        DrawPage(app, source->Page(page, next), page, paged);
        int k = 0;
        for (;;) {
            k = app.con.ReadKey();
            if (k == key::kEnter || k == key::kEscape || k == Ext(key::kPgDn) || k == Ext(key::kPgUp) ||
                k == Ext(key::kHome) || k == Ext(key::kEnd))
                break;
        }
        if (k == key::kEscape) break;
        int to = k == key::kEnter || k == Ext(key::kPgDn) ? page + 1
                 : k == Ext(key::kPgUp)                   ? page - 1
                 : k == Ext(key::kHome)                   ? 1
                                                          : source->LastPage();
        next = to == page + 1 && to <= kIntroPages;
        page = WrapPage(to);
    }
    SetWindow(app, kFullScreen);
    SetColorRole(app, kNormal);
    t.message_line.clear();
}

void RunIntroduction(App& app) { ShowIntroduction(app, IntroductionPlaces()); }

}  // namespace brevanto
