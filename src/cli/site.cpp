/*
 * Builds the web pages of the data files in a folder and keeps them until a file changes. LiveSite
 * holds one built section per file with the stamp it was built from, and compares that stamp with
 * the file at each look. Find answers one path, while Sections and AllPages walk the folder, and
 * PublishSite writes all pages to disk. The listing, sections and index are shared under mutex_,
 * which CurrentSection lets go while a section is built. Pages are handed out as shared pointers
 * to const, so a reader keeps its page when a newer one replaces it.
 */
#include "cli/site.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <filesystem>

#include "cli/html_page.h"
#include "files/data_file.h"
#include "platform/files.h"
#include "results/board_line.h"
#include "standings/cross_table.h"
#include "reports/list_reports.h"
#include "standings/standings_list.h"
#include "standings/standings_menu.h"
#include "standings/team_standings.h"
#include "standings/tie_breaks.h"

namespace brevanto {

namespace {

// Each name serves as the key in a section's page map, as the link target in the navigation and as
// the file name PublishSite writes.
constexpr std::string_view kPairings = "pairings.html";
constexpr std::string_view kFindBoard = "board.html";
constexpr std::string_view kStandings = "standings.html";
constexpr std::string_view kCrossTable = "crosstable.html";
constexpr std::string_view kTeams = "teams.html";
constexpr std::string_view kResults = "results.html";

// The link texts of the section pages, in the order of SectionPageNames.
std::string_view LinkText(std::string_view page) {
    // Any name not tested here falls through to "Results", so a new page needs a line of its own.
    if (page == kPairings) return "Pairings";
    if (page == kFindBoard) return "Find my board";
    if (page == kStandings) return "Standings";
    if (page == kCrossTable) return "Cross table";
    if (page == kTeams) return "Teams";
    return "Results";
}

// The phone comes first: type that reads without zooming and cells that
// wrap their names, over the report pages' style (the device's width, a
// table too wide for the screen scrolling in its own box, the print
// style).
constexpr std::string_view kSiteStyle =
    "<style>\n"
    "body{margin:.6em;font-size:16px;line-height:1.35}\n"
    "nav{margin:0 0 .8em;line-height:2}\n"
    "nav a{margin-right:.9em;white-space:nowrap}\n"
    "nav a[aria-current]{font-weight:bold;color:#000;text-decoration:none}\n"
    "td.name{white-space:normal}\n"
    "input[type=search]{font-size:16px;width:100%;max-width:24em;box-sizing:border-box;margin:0 0 .8em;padding:.3em}\n"
    "p.saved{color:#444;font-size:.9em}\n"
    "@media (min-width:800px){body{margin:1.5em}}\n"
    "@media print{nav,input,p.saved{display:none}}\n"
    "</style>\n";

// The script of every page: typing part of a name hides the rows without
// it; on the live server the page asks every two seconds whether its file
// was saved again (a HEAD request with the page's entity tag, answered
// "304 Not Modified" until a save) and reloads when it was. Without
// scripts the page is whole and a reload shows the latest save.
std::string Script(bool live) {
    // The filter is set up only where the page has the "find" box; the index has none. An empty
    // search shows every row again.
    std::string js =
        "<script>\n(function(){\n"
        "var f=document.getElementById('find');\n"
        "if(f){f.addEventListener('input',function(){var q=f.value.toLowerCase();"
        "var rows=document.querySelectorAll('tbody tr');"
        "for(var i=0;i<rows.length;i++){var r=rows[i];"
        "r.hidden=q!==''&&r.textContent.toLowerCase().indexOf(q)<0;}});}\n";
    // The next poll is set only after an answer or a failure, so slow answers do not pile up. A
    // page opened from disk, or without the etag meta element, does not poll.
    if (live)
        js +=
            "var m=document.querySelector('meta[name=etag]');\n"
            "if(m&&window.fetch&&location.protocol!=='file:'){var tag=m.content;\n"
            "var poll=function(){fetch(location.href,{method:'HEAD',cache:'no-store',"
            "headers:{'If-None-Match':tag}}).then(function(r){var e=r.headers.get('ETag');"
            "if(r.status===200&&e&&e!==tag){location.reload();return;}setTimeout(poll,2000);})"
            ".catch(function(){setTimeout(poll,2000);});};\n"
            "setTimeout(poll,2000);}\n";
    js += "})();\n</script>\n";
    return js;
}

// Bytes a URL path segment keeps as they are; the rest are %XX.
std::string PercentEncoded(std::string_view segment) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Taken as unsigned char so that a byte above 127 gives a valid index into kHex: 0xE9 splits
    // into 14 and 9 and becomes %E9, and a blank becomes %20.
    for (unsigned char c : segment) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string Hex(std::uint64_t v) {
    // A 64-bit number has at most 16 hex digits, so the buffer has room for them and the closing
    // zero.
    char buf[20];
    std::snprintf(buf, sizeof buf, "%llx", static_cast<unsigned long long>(v));
    return buf;
}

// The quotes belong to the tag, as HTTP entity tags are written with them. Inode 26, time 255 and
// size 16 give "1a-ff-10".
std::string StampTag(const FileStamp& s) {
    return "\"" + Hex(s.inode) + "-" + Hex(static_cast<std::uint64_t>(s.mtime_ns)) + "-" +
           Hex(static_cast<std::uint64_t>(s.size)) + "\"";
}

// Seconds and nanoseconds are joined into one count (2 s and 5 ns give 2000000005), so two saves
// within one second can still differ.
FileStamp StampOf(const struct stat& st) {
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            static_cast<std::int64_t>(st.st_size)};
}

// Uses the local time of the machine that builds the page. localtime_r fills the caller's own tm,
// so threads building pages at once do not share a buffer.
std::string SavedText(std::int64_t seconds) {
    std::time_t time = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&time, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &tm);
    return buf;
}

// With round 3 paired, 3 complete rounds give "3 (results in)" and 2 give "3 (playing)".
std::string RoundText(const SectionSummary& s) {
    if (s.current_round == 0) return "not paired yet";
    return std::to_string(s.current_round) + (s.rounds_complete == s.current_round ? " (results in)" : " (playing)");
}

// The head, links and script of one page of a section.
PageFrame SectionFrame(const SiteOptions& options, const SectionSummary& summary, bool team_event,
                       std::string_view page, const std::string& etag) {
    PageFrame frame;
    // The tag contains quotes that would end the attribute, hence the escaping. The browser undoes
    // it, so the script compares the plain tag.
    frame.head = std::string(kSiteStyle) + "<meta name=\"etag\" content=\"" + HtmlEscaped(etag) + "\">\n";
    // A blank after each link: where the line may break on a phone.
    frame.top = "<nav><a href=\"../../index.html\">All sections</a>\n";
    for (std::string_view name : SectionPageNames(team_event)) {
        frame.top += "<a href=\"" + std::string(name) + "\"";
        if (name == page) frame.top += " aria-current=\"page\"";
        frame.top += ">" + std::string(LinkText(name)) + "</a>\n";
    }
    frame.top += "</nav>\n";
    frame.top += "<input id=\"find\" type=\"search\" placeholder=\"Find a player\" aria-label=\"Find a player\">\n";
    frame.bottom = "<p class=\"saved\">Saved " + SavedText(summary.saved) + "</p>\n" + Script(options.live);
    return frame;
}

// Title and base name are converted by HtmlText, but heading and note go in as they are, so
// callers must pass text that is already valid HTML.
std::string NoteBody(const Tournament& t, std::string_view heading, std::string_view note) {
    std::string body;
    if (!t.tournament_title.Empty()) body += "<h1>" + HtmlText(t.tournament_title.View()) + "</h1>\n";
    body += "<h2>" + std::string(heading) + " : " + HtmlText(t.file_base_name.View()) + "</h2>\n";
    body += "<p>" + std::string(note) + "</p>\n";
    return body;
}

// The result is already HTML and must not be converted a second time.
std::string TitleOf(const Tournament& t) {
    return HtmlText(t.tournament_title.Empty() ? t.file_base_name.View() : t.tournament_title.View());
}


// Every page of one decoded section. The cross table comes first: its
// order may sort a table nobody is paired in yet by rating, which the
// other pages then show.
void BuildPages(Tournament& t, const SiteOptions& options, const SectionSummary& summary,
                const std::string& etag,
                std::map<std::string, std::shared_ptr<const SitePage>, std::less<>>& pages) {
    const bool teams = t.team_tournament != 0;
    auto frame = [&](std::string_view page) { return SectionFrame(options, summary, teams, page, etag); };
    // All pages of a section carry the same tag, so a save that changes the stamp makes each of
    // them count as changed.
    auto put = [&](std::string_view page, std::string html) {
        pages[std::string(page)] = std::make_shared<const SitePage>(SitePage{std::move(html), etag});
    };
    auto note = [&](std::string_view page, std::string_view heading, std::string_view text) {
        put(page, SimplePage(TitleOf(t) + " - " + std::string(heading), NoteBody(t, heading, text), frame(page)));
    };
    // Even an empty event gets every page its navigation links to, each with a note, so that no
    // link leads nowhere.
    if (t.player_count == 0) {
        for (std::string_view page : SectionPageNames(teams)) note(page, LinkText(page), "No players registered yet.");
        return;
    }
    put(kCrossTable, CrossTablePage(t, BuildCrossTableOrder(t), frame(kCrossTable)));
    // Pairings and results follow different counters: with round 3 paired and 2 rounds complete,
    // the pairings are those of round 3 and the results those of round 2.
    if (t.current_round > 0) {
        put(kPairings, PairingsPage(t, BuildPairingRows(t), frame(kPairings)));
        put(kFindBoard, AlphaPairingsPage(t, BuildAlphaPairingRows(t), frame(kFindBoard)));
    } else {
        note(kPairings, "Pairings", "Round 1 is not paired yet.");
        note(kFindBoard, "Find my board", "Round 1 is not paired yet.");
    }
    if (t.rounds_complete > 0)
        put(kResults, RoundResultsPage(t, t.rounds_complete, BuildRoundResultRows(t, t.rounds_complete),
                                       frame(kResults)));
    else
        note(kResults, "Results", "No round is complete yet.");
    StandingsChoice choice = CalculateChainStandings(t, options.tie_breaks);
    put(kStandings, StandingsPage(t, choice, frame(kStandings)));
    // The same condition as in SectionPageNames, so the links and the page map agree.
    if (teams) {
        put(kTeams, TeamStandingsPage(t, BuildTeamTable(t, kWholeTeam), frame(kTeams)));
    }
}

// Reads the file once: the stamp comes from the open file and the bytes
// from the same open file, so they belong to one saved state.
bool ReadStamped(const std::string& path, FileStamp& stamp, std::string& bytes) {
    // O_NOFOLLOW refuses a name that has become a link since it was listed, in keeping with the
    // regular-files rule of CurrentFiles.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    struct stat st {};
    // The size is tested before the buffer is made, so an oversized file costs no memory.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
              static_cast<std::uint64_t>(st.st_size) <= kMaxDataFileBytes;
    if (ok) {
        stamp = StampOf(st);
        bytes.assign(static_cast<std::size_t>(st.st_size), '\0');
        std::size_t got = 0;
        // A read may return fewer bytes than asked for, so it goes on until the size in the stamp
        // is reached. An interrupted read is repeated; an early end means the file shrank, and the
        // whole read fails.
        while (ok && got < bytes.size()) {
            ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) ok = false;
            else got += static_cast<std::size_t>(n);
        }
    }
    ::close(fd);
    return ok;
}

}  // namespace

std::vector<std::string_view> SectionPageNames(bool team_event) {
    std::vector<std::string_view> names{kPairings, kFindBoard, kStandings, kCrossTable};
    if (team_event) names.push_back(kTeams);
    names.push_back(kResults);
    return names;
}

// There is no leading slash, so the link is relative to the index page: "club a.dat" gives
// s/club%20a.dat/ and the page name.
std::string SectionPagePath(std::string_view file, std::string_view page) {
    return "s/" + PercentEncoded(file) + "/" + std::string(page);
}

bool MayBeSection(std::string_view name) {
    // The leading dot also rules out the "." and ".." entries of the folder.
    if (name.empty() || name[0] == '.') return false;
    // The recovery files of every run, their kept generations and name files.
    return name.rfind("brevanto-recovery", 0) != 0;
}

LiveSite::LiveSite(std::string folder, SiteOptions options)
    : folder_(std::move(folder)), options_(std::move(options)) {}

// The path is compared with the whole request path in Find, so it must start with a slash.
void LiveSite::AddFixedPage(std::string path, std::string html) {
    std::lock_guard lock(mutex_);
    // Made from the content before `html` is moved away; the same page added again gets the same
    // tag.
    std::string etag = "\"fixed-" + Hex(std::hash<std::string>{}(html)) + "\"";
    fixed_[std::move(path)] = std::make_shared<const SitePage>(SitePage{std::move(html), etag});
}

// The caller holds mutex_. The list is returned as a copy because callers loop over it while
// CurrentSection may release the lock, and another thread may replace listing_ meanwhile.
std::vector<std::string> LiveSite::CurrentFiles() {
    struct stat st {};
    FileStamp now;
    if (::stat(folder_.c_str(), &st) == 0) now = StampOf(st);
    // The folder's stamp changes when names are added, removed or renamed. A file rewritten in
    // place may leave it alone; the file's own stamp, checked in CurrentSection, covers that case.
    if (listed_ && now == listing_.folder_stamp) return listing_.files;
    Listing fresh;
    // The stamp was taken before the folder is read. Taken afterwards, it could match a listing
    // that missed a file added during the read.
    fresh.folder_stamp = now;
    if (DIR* dir = ::opendir(folder_.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            std::string name = entry->d_name;
            if (!MayBeSection(name)) continue;
            struct stat fst {};
            // Regular files only: no folder, device or link (a link could
            // point out of the folder).
            if (::lstat((folder_ + "/" + name).c_str(), &fst) != 0 || !S_ISREG(fst.st_mode)) continue;
            if (static_cast<std::uint64_t>(fst.st_size) > kMaxDataFileBytes) continue;
            fresh.files.push_back(std::move(name));
        }
        ::closedir(dir);
    }
    // readdir promises no order; sorting keeps the index rows and the index key steady from one
    // listing to the next.
    std::sort(fresh.files.begin(), fresh.files.end());
    listing_ = std::move(fresh);
    listed_ = true;
    return listing_.files;
}

// Runs without the lock, so it touches only folder_ and options_ and none of the shared maps. The
// result is never null: a failure shows as is_data being false.
std::shared_ptr<const LiveSite::Section> LiveSite::BuildSection(const std::string& file) const {
    auto section = std::make_shared<Section>();
    std::string bytes;
    if (!ReadStamped(folder_ + "/" + file, section->stamp, bytes)) {
        // Gone or unreadable between the look and the read: taken again next time.
        section->stamp = {};
        return section;
    }
    auto t = std::make_unique<Tournament>();
    ResetTournament(*t, 0);
    // A file that does not decode keeps its stamp, so it is not decoded again until it changes.
    // The failed read above clears the stamp instead, so that the next look tries again.
    if (DecodeDataFile(bytes, *t).status != ReadStatus::kOk) return section;
    // Set after the decode, so the pages follow the site's options whatever the decode left there.
    t->options = options_.options;
    SetFileNames(*t, file);
    section->is_data = true;
    SectionSummary& s = section->summary;
    s.file = file;
    s.title = t->tournament_title.Str();
    s.time_controls = t->time_controls.Str();
    s.current_round = t->current_round;
    s.rounds_complete = t->rounds_complete;
    s.players = t->player_count;
    s.saved = section->stamp.mtime_ns / 1000000000;
    BuildPages(*t, options_, s, StampTag(section->stamp), section->pages);
    return section;
}

// Enter with the lock held; it is held again on return but may have been free in between, so no
// iterator or reference into the maps may be kept across the call. Null means the file is gone or
// holds no data.
std::shared_ptr<const LiveSite::Section> LiveSite::CurrentSection(std::unique_lock<std::mutex>& lock,
                                                                  const std::string& file) {
    struct stat st {};
    auto cached = sections_.find(file);
    if (::lstat((folder_ + "/" + file).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        if (cached != sections_.end()) sections_.erase(cached);
        return nullptr;
    }
    // A copy of the pointer keeps the old section alive even if its map entry is replaced.
    std::shared_ptr<const Section> previous = cached != sections_.end() ? cached->second : nullptr;
    if (previous && previous->stamp == StampOf(st)) return previous->is_data ? previous : nullptr;
    // Another thread is building this file. If an older section exists it is served at once; only
    // a caller with nothing to show waits, then looks the file up again.
    if (building_.contains(file)) {
        if (previous) return previous->is_data ? previous : nullptr;
        built_.wait(lock, [&] { return !building_.contains(file); });
        auto built = sections_.find(file);
        return built != sections_.end() && built->second->is_data ? built->second : nullptr;
    }
    // The mark keeps a second thread from building the same file, while requests for other files
    // go on during the unlocked build.
    building_.insert(file);
    lock.unlock();
    std::shared_ptr<const Section> section = BuildSection(file);
    lock.lock();
    building_.erase(file);
    // The section is stored before the waiters are woken, since they look for it in the map.
    sections_[file] = section;
    built_.notify_all();
    return section->is_data ? section : nullptr;
}

std::shared_ptr<const SitePage> LiveSite::CurrentIndex(std::unique_lock<std::mutex>& lock) {
    std::vector<std::shared_ptr<const Section>> shown;
    // The key joins the name and stamp of every shown file, so a new, removed or saved section
    // changes it and the index is made again.
    std::string key;
    for (const std::string& file : CurrentFiles()) {
        if (auto section = CurrentSection(lock, file)) {
            key += file + StampTag(section->stamp) + "/";
            shown.push_back(section);
        }
    }
    if (index_ && key == index_key_) return index_;
    // Hashed from the key, not from the page, so the tag changes with the files shown.
    const std::string etag = "\"index-" + Hex(std::hash<std::string>{}(key)) + "\"";
    std::string body = "<h1>Sections</h1>\n";
    if (shown.empty()) {
        body += "<p>No event has been saved in this folder yet.</p>\n";
    } else {
        body += "<div class=\"table\">\n<table>\n<thead>\n<tr><th scope=\"col\">Section</th><th scope=\"col\">Time "
                "control</th><th scope=\"col\">Round</th><th scope=\"col\">Players</th><th "
                "scope=\"col\">Saved</th></tr>\n</thead>\n<tbody>\n";
        for (const auto& section : shown) {
            const SectionSummary& s = section->summary;
            // An event without a title is shown by its file name, so that its link always has
            // text.
            const std::string title = s.title.empty() ? HtmlEscaped(s.file) : HtmlText(s.title);
            body += "<tr><td><a href=\"" + SectionPagePath(s.file, kPairings) + "\">" + title + "</a><br>" +
                    HtmlEscaped(s.file) + "</td><td>" + HtmlText(s.time_controls) + "</td><td>" + RoundText(s) +
                    "</td><td class=\"num\">" + std::to_string(s.players) + "</td><td>" + SavedText(s.saved) +
                    "</td></tr>\n";
        }
        body += "</tbody>\n</table>\n</div>\n";
    }
    PageFrame frame;
    frame.head = std::string(kSiteStyle) + "<meta name=\"etag\" content=\"" + HtmlEscaped(etag) + "\">\n";
    if (options_.poster) frame.top = "<nav><a href=\"poster.html\">Poster for the wall</a></nav>\n";
    frame.bottom = Script(options_.live);
    // Key and page are replaced together, with no release of the lock in between, so one always
    // describes the other.
    index_key_ = key;
    index_ = std::make_shared<const SitePage>(SitePage{SimplePage("Sections", body, frame), etag});
    return index_;
}

// Tries a quick way for unchanged sections, then the full way, which may list the folder and
// build. Section names are compared with file names as they stand, so the path must already be
// percent-decoded. Null means there is no such page.
std::shared_ptr<const SitePage> LiveSite::Find(std::string_view path) {
    constexpr std::string_view kPrefix = "/s/";
    std::string_view name, page;
    if (path.substr(0, kPrefix.size()) == kPrefix) {
        std::string_view rest = path.substr(kPrefix.size());
        // "/s/a.dat/teams.html" gives the name "a.dat" and the page "teams.html"; without a second
        // slash there is no page to look for.
        const std::size_t slash = rest.find('/');
        if (slash == std::string_view::npos) return nullptr;
        name = rest.substr(0, slash);
        page = rest.substr(slash + 1);
        // The usual case, a section whose file has not changed, without
        // holding the lock while the folder and the file are looked at:
        // the listing and the section as they stand, then their stamps.
        std::shared_ptr<const Section> cached;
        FileStamp folder_stamp;
        std::string file;
        {
            std::lock_guard lock(mutex_);
            auto listed = std::find(listing_.files.begin(), listing_.files.end(), name);
            if (listed_ && listed != listing_.files.end()) {
                if (auto found = sections_.find(name); found != sections_.end()) cached = found->second;
                // Stamp and name are copied out, because listing_ may be replaced once the lock is
                // released.
                folder_stamp = listing_.folder_stamp;
                file = *listed;
            }
        }
        struct stat folder_st {}, file_st {};
        // Folder and file must both be unchanged; any difference or failed look falls through to
        // the full way below.
        if (cached && cached->is_data && ::stat(folder_.c_str(), &folder_st) == 0 &&
            StampOf(folder_st) == folder_stamp && ::lstat((folder_ + "/" + file).c_str(), &file_st) == 0 &&
            StampOf(file_st) == cached->stamp) {
            auto found = cached->pages.find(page);
            return found == cached->pages.end() ? nullptr : found->second;
        }
    }
    std::unique_lock lock(mutex_);
    if (path == "/" || path == "/index.html") return CurrentIndex(lock);
    if (auto fixed = fixed_.find(path); fixed != fixed_.end()) return fixed->second;
    // Also empty for every path outside /s/, which by now has matched neither the index nor a
    // fixed page.
    if (name.empty()) return nullptr;
    const std::vector<std::string> files = CurrentFiles();
    // Only a name found in the listing is ever joined to the folder's path, so a name such as ".."
    // gets no further than this.
    auto listed = std::find(files.begin(), files.end(), name);
    if (listed == files.end()) return nullptr;
    auto section = CurrentSection(lock, *listed);
    if (!section) return nullptr;
    auto found = section->pages.find(page);
    return found == section->pages.end() ? nullptr : found->second;
}

// The lock may be free between two files, so each summary is current for its own file but the list
// is not one single moment.
std::vector<SectionSummary> LiveSite::Sections() {
    std::unique_lock lock(mutex_);
    std::vector<SectionSummary> out;
    for (const std::string& file : CurrentFiles())
        if (auto section = CurrentSection(lock, file)) out.push_back(section->summary);
    return out;
}

std::vector<SiteFile> LiveSite::AllPages() {
    std::unique_lock lock(mutex_);
    std::vector<SiteFile> out;
    // The empty section name marks the index, which PublishSite puts at the top of the site.
    out.push_back({"", "index.html", CurrentIndex(lock)});
    for (const std::string& file : CurrentFiles())
        if (auto section = CurrentSection(lock, file))
            for (const auto& [name, page] : section->pages) out.push_back({file, name, page});
    return out;
}

// Returns the number of sections written. The first failure fills `error` and returns nothing, and
// pages already written stay. A folder without events still gets its index and returns 0.
std::optional<int> PublishSite(const std::string& folder, const std::string& site, const SiteOptions& options,
                               std::string& error) {
    namespace fs = std::filesystem;
    LiveSite live(folder, options);
    int sections = 0;
    std::string last;
    for (const SiteFile& file : live.AllPages()) {
        // A section's pages go in a folder named as its data file under s/
        // (the links percent-encode the name); the name was listed from the
        // folder, so it holds no slash and is not "." or "..".
        const fs::path target = file.section.empty() ? fs::path(site) / file.page
                                                     : fs::path(site) / "s" / file.section / file.page;
        std::error_code ec;
        fs::create_directories(target.parent_path(), ec);
        if (ec || AtomicSave(target.string(), file.content->html) != SaveResult::kSaved) {
            error = "cannot write " + target.string();
            return std::nullopt;
        }
        // AllPages gives a file's pages in one run, so a change of name marks a new section: the
        // index, two pages of a.dat and one of b.dat count as 2.
        if (!file.section.empty() && file.section != last) ++sections;
        last = file.section;
    }
    return sections;
}

}  // namespace brevanto
