#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>

namespace brevanto {

bool FileExists(const std::string& name) {
    // Existence, not readability: a file the user may not read is still
    // there, and replacing it must still be asked about.
    struct stat st {};
    return ::stat(name.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool MayWrite(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return false;
    if (FileExists(path)) return ::access(path.c_str(), W_OK) == 0;
    std::filesystem::path dir = std::filesystem::path(path).parent_path();
    if (dir.empty()) dir = ".";
    return std::filesystem::is_directory(dir, ec) && ::access(dir.c_str(), W_OK | X_OK) == 0;
}

std::string LocalPath(std::string_view name) {
    bool drive = name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]));
    if (drive) name.remove_prefix(2);
    // The root of the DOS drive is the current directory.
    while (!name.empty() && (name[0] == '\\' || (drive && name[0] == '/'))) name.remove_prefix(1);
    std::string out(name);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

bool NameTaken(const std::string& name) {
    struct stat st {};
    return ::stat(name.c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

InputFile OpenRegularFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    // A regular file never blocks; reading goes on in the usual mode.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) ::close(fd);
    return InputFile(f);
}

bool ReadFileBytes(const std::string& path, std::size_t max_bytes, std::string& out) {
    out.clear();
    InputFile f = OpenRegularFile(path);
    if (!f) return false;
    // Read straight into a buffer sized from the file (one byte more, so the
    // end is seen in the same read); it grows only for a file still growing.
    struct stat st {};
    std::size_t chunk = 65536;
    if (::fstat(::fileno(f.get()), &st) == 0 && st.st_size > 0)
        chunk = std::max<std::size_t>(static_cast<std::size_t>(st.st_size) + 1, 4096);
    while (out.size() < max_bytes) {
        const std::size_t have = out.size();
        const std::size_t want = std::min(chunk, max_bytes - have);
        out.resize(have + want);
        const std::size_t got = std::fread(out.data() + have, 1, want, f.get());
        out.resize(have + got);
        if (got < want) return !std::ferror(f.get());
    }
    return true;
}

namespace {

// Writes all of `bytes` to `fd`, stopping as a full disk would when the
// fault's `space` (what is left of it, negative: no limit) runs out.
bool WriteAll(int fd, std::string_view bytes, std::int64_t& space) {
    while (!bytes.empty()) {
        std::size_t chunk = bytes.size();
        if (space >= 0) {
            if (space == 0) return false;
            chunk = std::min<std::size_t>(chunk, static_cast<std::size_t>(space));
        }
        ssize_t n = ::write(fd, bytes.data(), chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
        if (space >= 0) space -= n;
    }
    return true;
}

// The temporary files of a save are named ".NAME.XXXXXX" in NAME's folder;
// a NAME so long that this would pass the folder's limit on a name's length
// is cut in the temporary's name (the file saved keeps its full name).
std::string TemporaryPrefix(const std::string& dir, const std::string& base) {
    long limit = ::pathconf(dir.c_str(), _PC_NAME_MAX);
    if (limit <= 0) limit = NAME_MAX;
    const std::size_t room = static_cast<std::size_t>(limit) - std::string_view("..XXXXXX").size();
    return "." + base.substr(0, room) + ".";
}

// A save ended by a kill leaves its temporary behind. Those of the same name
// that nothing has written for a minute (a save in progress, of another
// program on the same folder, writes all of its file in far less) are
// removed, so they do not pile up.
void RemoveStaleTemporaries(const std::string& dir, const std::vector<std::string>& prefixes) {
    constexpr std::size_t kRandomPart = 6;
    std::unique_ptr<DIR, int (*)(DIR*)> d(::opendir(dir.c_str()), &::closedir);
    if (!d) return;
    const std::time_t now = std::time(nullptr);
    while (const dirent* e = ::readdir(d.get())) {
        std::string_view entry(e->d_name);
        const bool ours = std::any_of(prefixes.begin(), prefixes.end(), [entry](const std::string& prefix) {
            return entry.size() == prefix.size() + kRandomPart && entry.substr(0, prefix.size()) == prefix;
        });
        if (!ours) continue;
        const std::string temp = dir + "/" + std::string(entry);
        struct stat st {};
        if (::lstat(temp.c_str(), &st) == 0 && S_ISREG(st.st_mode) && now - st.st_mtime >= 60)
            ::unlink(temp.c_str());
    }
}

// The folder of `path` ("." for none) and the name in it.
std::pair<std::string, std::string> FolderAndName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {".", path};
    return {path.substr(0, slash == 0 ? 1 : slash), path.substr(slash + 1)};
}

mode_t NewFileMode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

void RemoveStaleSaveTemporaries(const std::vector<std::string>& paths) {
    // One pass over each folder, for all the names in it.
    std::vector<std::pair<std::string, std::vector<std::string>>> folders;
    for (const std::string& path : paths) {
        const std::pair<std::string, std::string> place = FolderAndName(path);
        const std::string& dir = place.first;
        if (place.second.empty()) continue;
        auto folder = std::find_if(folders.begin(), folders.end(), [&dir](const auto& f) { return f.first == dir; });
        if (folder == folders.end()) folder = folders.insert(folders.end(), {dir, {}});
        folder->second.push_back(TemporaryPrefix(dir, place.second));
    }
    for (const auto& [dir, prefixes] : folders) RemoveStaleTemporaries(dir, prefixes);
}

SaveResult AtomicSave(const std::string& name, std::string_view bytes, const WriteFault& fault, SaveSync sync) {
    return AtomicSavePieces(
        name, [bytes](const std::function<bool(std::string_view)>& write) { return write(bytes); }, fault, sync);
}

SaveResult AtomicSavePieces(const std::string& name, const BytePieces& produce, const WriteFault& fault,
                            SaveSync sync) {
    // A save through a symbolic link replaces the file it points to, as
    // writing the file in place would.
    // A link that leads nowhere (or round in a loop) is not made a file:
    // writing through it in place could not open it either.
    std::string path = name;
    struct stat link {};
    if (::lstat(name.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        std::error_code ec;
        auto target = std::filesystem::canonical(name, ec);
        if (ec) return SaveResult::kOpenFailed;
        path = target.string();
    }
    const auto [dir, base] = FolderAndName(path);
    if (base.empty()) return SaveResult::kOpenFailed;
    struct stat old {};
    bool replacing = ::stat(path.c_str(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode)) return SaveResult::kOpenFailed;
    // A file the user may not write is not replaced behind his back: the
    // rename would need only the folder's permission. access() applies the
    // real rules (a superuser may write any file, as an open would let him).
    if (replacing && ::access(path.c_str(), W_OK) != 0) return SaveResult::kOpenFailed;

    const std::string prefix = TemporaryPrefix(dir, base);
    // A save that does not wait for the disk is one written over and over
    // (the recovery file, after every activity): its owner clears what
    // killed saves left once, at its start (RemoveStaleSaveTemporaries),
    // rather than every time.
    if (sync == SaveSync::kDurable) RemoveStaleTemporaries(dir, {prefix});
    std::string temp = dir + "/" + prefix + "XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return SaveResult::kOpenFailed;
    auto fail = [&] {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return SaveResult::kWriteFailed;
    };
    if (replacing) {
        // The new copy takes the old one's owner and permissions (the owner
        // only where we may set it).
        [[maybe_unused]] int owned = ::fchown(fd, old.st_uid, old.st_gid);
        ::fchmod(fd, old.st_mode & 07777);
    } else {
        ::fchmod(fd, NewFileMode());
    }
    std::int64_t space = fault.space_left;
    bool written = true;
    const bool made = produce([&](std::string_view piece) { return written = written && WriteAll(fd, piece, space); });
    if (!made || !written) return fail();
    const bool durable = sync == SaveSync::kDurable;
    if (fault.fail_sync || (durable && ::fsync(fd) != 0)) return fail();
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return fail();
    if (fault.fail_rename || ::rename(temp.c_str(), path.c_str()) != 0) return fail();
    if (!durable) return SaveResult::kSaved;
    // Make the rename itself durable; the file is in place either way.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return SaveResult::kSaved;
}

namespace {

char Fold(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// "*" any run of characters, "?" any one character, others themselves
// without regard to case.
bool Glob(std::string_view p, std::string_view n) {
    std::size_t pi = 0, ni = 0, star = std::string_view::npos, mark = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == '?' || (p[pi] != '*' && Fold(p[pi]) == Fold(n[ni])))) {
            ++pi;
            ++ni;
        } else if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            mark = ni;
        } else if (star != std::string_view::npos) {
            pi = star + 1;
            ni = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    return pi == p.size();
}

}  // namespace

bool MaskMatches(std::string_view pattern, std::string_view name) {
    if (Glob(pattern, name)) return true;
    // As on DOS, "open.*" also matches a plain "open".
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
        name.find('.') == std::string_view::npos)
        return Glob(pattern.substr(0, pattern.size() - 2), name);
    return false;
}

namespace {

// A typed name cut before its last part: the folder as typed (DOS or Unix,
// empty for the current directory) and the name or pattern in it.
struct SplitName {
    std::string_view dir_part;
    std::string_view last;
};

SplitName SplitLast(std::string_view name) {
    std::size_t split = name.find_last_of("\\/");
    if (split == std::string_view::npos && name.size() >= 2 && name[1] == ':') split = 1;
    if (split == std::string_view::npos) return {{}, name};
    return {name.substr(0, split + 1), name.substr(split + 1)};
}

// Calls `take` with each name of the folder (".", ".." included) until it
// returns false; a folder that cannot be read has no names.
template <class F>
void EachName(std::string_view dir_part, F&& take) {
    std::string dir = LocalPath(dir_part);
    if (dir.empty()) dir.push_back('.');
    std::unique_ptr<DIR, int (*)(DIR*)> d(::opendir(dir.c_str()), &::closedir);
    if (!d) return;
    while (const dirent* e = ::readdir(d.get()))
        if (!take(std::string_view(e->d_name))) return;
}

}  // namespace

std::string ProgramFolder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

std::vector<std::string> FindFiles(std::string_view mask, std::size_t max_names) {
    const SplitName split = SplitLast(mask);
    const std::string_view pattern = split.last.empty() ? std::string_view("*.*") : split.last;
    std::vector<std::string> names;
    if (max_names == 0) return names;
    EachName(split.dir_part, [&](std::string_view name) {
        // Hidden names (a save's temporary files among them) are not listed.
        const bool hidden = name[0] == '.' && name != "." && name != "..";
        if (!hidden && MaskMatches(pattern, name)) names.emplace_back(name);
        return names.size() < max_names;
    });
    return names;
}

std::string NameIgnoringCase(std::string_view name) {
    const SplitName split = SplitLast(name);
    if (split.last.empty() || split.last.find_first_of("*?") != std::string_view::npos) return {};
    std::string found;
    int matches = 0;
    EachName(split.dir_part, [&](std::string_view entry) {
        // Without wildcards a mask matches a name that differs only in case.
        if (entry == "." || entry == ".." || !MaskMatches(split.last, entry)) return true;
        std::string candidate = std::string(split.dir_part) + std::string(entry);
        if (!FileExists(LocalPath(candidate))) return true;  // a folder
        found = std::move(candidate);
        return ++matches < 2;
    });
    return matches == 1 ? found : std::string();
}

}  // namespace brevanto
