// The event as a web site: every data file of a folder is a section, and
// each section has its pages (the current round's pairings by board, the
// "find my board" list, the standings, the cross table, the team standings
// of a team event, the results of the last completed round), with an index
// of the sections. The live server (`brevanto serve`) answers from a
// `LiveSite`; `brevanto publish` writes the same pages as files.
//
// A page shows a saved file only, read once per change: the file is opened,
// its identity taken from the open file (device, inode, modification time,
// size) and its bytes read from that same open file, so a save (a rename
// over the old file) is seen whole or not at all, and each state is decoded
// and turned into pages once. Every figure comes from the row builders the
// listings use.
#pragma once

#include <cstdint>
#include <condition_variable>
#include <map>
#include <set>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/tournament.h"
#include "standings/tie_breaks.h"

namespace brevanto {

// What a file is as the file system last changed it; equal stamps mean the
// same saved state.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t mtime_ns = 0;
    std::int64_t size = -1;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

struct SiteOptions {
    Options options;         // the report options (a profile's, or the defaults)
    // The standings' tie breaks in order (letters as ParseTieBreakChain
    // gives them).
    std::string tie_breaks = std::string(kUsualTieBreakChain);
    bool live = false;       // pages poll the server and reload after a save
    bool poster = false;     // the index links the poster page
};

// One section as the index lists it.
struct SectionSummary {
    std::string file;           // the data file's name in the folder
    std::string title;          // CP437, as stored
    std::string time_controls;  // CP437
    int current_round = 0;
    int rounds_complete = 0;
    int players = 0;
    std::int64_t saved = 0;     // the file's modification time, seconds since 1970
};

// A page as served: its bytes and its entity tag (quoted).
struct SitePage {
    std::string html;
    std::string etag;
};

// The names of the pages of one section, in the order of its links. The
// team standings are there only for a team event.
std::vector<std::string_view> SectionPageNames(bool team_event);

// The URL path of a section's page from the site's root, percent-encoded
// ("s/open.3c/pairings.html").
std::string SectionPagePath(std::string_view file, std::string_view page);

// A name the folder listing may take as a section: not a dot-file, not the
// recovery file or its older copy.
bool MayBeSection(std::string_view file_name);

// One page of the site as publish writes it: the section's data file name
// (empty for the index) and the page's file name.
struct SiteFile {
    std::string section;
    std::string page;
    std::shared_ptr<const SitePage> content;
};

class LiveSite {
public:
    LiveSite(std::string folder, SiteOptions options);

    // The page at a decoded URL path ("/", "/index.html", "/poster.html",
    // "/s/NAME/PAGE.html"), as of the files on disk now; null for a path
    // that is no page. NAME is looked up among the sections listed from the
    // folder, never used as a path.
    std::shared_ptr<const SitePage> Find(std::string_view path);

    // A page of fixed bytes at `path` (the poster).
    void AddFixedPage(std::string path, std::string html);

    // The sections as they stand now, by file name.
    std::vector<SectionSummary> Sections();

    // Every page as of now: what publish writes.
    std::vector<SiteFile> AllPages();

private:
    struct Section {
        FileStamp stamp;
        bool is_data = false;  // the reader took it
        SectionSummary summary;
        std::map<std::string, std::shared_ptr<const SitePage>, std::less<>> pages;
    };
    struct Listing {
        FileStamp folder_stamp;
        std::vector<std::string> files;  // regular files that may be sections, sorted
    };

    // These run with `lock` held on mutex_. The names of the files that
    // may be sections, listed again when the folder changed.
    std::vector<std::string> CurrentFiles();
    // The section of a listed file as of its stamp now; null when it is
    // not (or no longer) a data file. A changed file is read and built with
    // the lock released, by one thread: the others go on with the state
    // before the save, whole, until the new one is in (or wait for it when
    // there is none).
    std::shared_ptr<const Section> CurrentSection(std::unique_lock<std::mutex>& lock, const std::string& file);
    std::shared_ptr<const SitePage> CurrentIndex(std::unique_lock<std::mutex>& lock);
    // Reads and builds one file's section (no lock needed).
    std::shared_ptr<const Section> BuildSection(const std::string& file) const;

    std::string folder_;
    SiteOptions options_;
    std::mutex mutex_;  // guards everything below
    std::condition_variable built_;
    std::set<std::string, std::less<>> building_;
    Listing listing_;
    bool listed_ = false;
    std::map<std::string, std::shared_ptr<const Section>, std::less<>> sections_;
    std::string index_key_;
    std::shared_ptr<const SitePage> index_;
    std::map<std::string, std::shared_ptr<const SitePage>, std::less<>> fixed_;
};

// Writes every page of the folder's sections under `site` (created when
// missing), each file replaced whole. The number of sections written, or
// nothing with the reason in `error`.
std::optional<int> PublishSite(const std::string& folder, const std::string& site, const SiteOptions& options,
                               std::string& error);

}  // namespace brevanto
