// File services of the platform.
//
// Names typed by the director are DOS-style ("c:\tour\open.5c", "*.reg") or
// Unix paths; LocalPath maps them onto this file system. The current
// directory stands for the root of the DOS drive: a drive prefix ("c:") and
// a leading root backslash are dropped and every other backslash becomes a
// slash, so "c:\tour\open.5c" and "\tour\open.5c" name tour/open.5c below the
// current directory, "open.reg" stays there, and Unix paths ("/home/td/x",
// "../x") are used as they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brevanto {

// True when an entry of that name exists and is not a directory, whether or
// not it can be read (reading it may still fail: see ReadFileBytes).
bool FileExists(const std::string& name);

// The folder holding the running program (from /proc/self/exe), or "" when
// the system does not say.
std::string ProgramFolder();

// Whether opening `path` for writing can succeed, without creating or
// touching anything: a file that may be written, or a new name in an
// existing folder that may be written. A folder is never writable as a file.
bool MayWrite(const std::string& path);

// The local path of a DOS-style or Unix name (see above).
std::string LocalPath(std::string_view name);

// Something is at that name (a file, folder, device, a symbolic link loop),
// whether or not it can be read: "Cannot find" is only for a name where
// nothing is (a dangling symbolic link included).
bool NameTaken(const std::string& name);

// A file opened for reading (closed when it goes out of scope).
struct InputFileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using InputFile = std::unique_ptr<std::FILE, InputFileCloser>;

// Opens a regular file to read, without ever waiting for it: the name is
// opened without blocking, so a FIFO with no writer or a device does not hang
// the program, and anything but a regular file (FIFO, device, folder,
// socket) is refused. Null when refused or when it cannot be opened. Every
// reader of the director's files goes through it.
InputFile OpenRegularFile(const std::string& path);

// Reads at most `max_bytes` bytes from the start of the file into `out`;
// false when it is not a regular file (OpenRegularFile), cannot be opened or
// a read fails.
bool ReadFileBytes(const std::string& path, std::size_t max_bytes, std::string& out);

// What a save may do, for tests: simulate a full disk or a failing flush or
// rename without a real device. A default value fails nothing.
struct WriteFault {
    // Bytes the "disk" takes before reporting no space; negative = no limit.
    std::int64_t space_left = -1;
    bool fail_sync = false;
    bool fail_rename = false;
};

enum class SaveResult {
    kSaved,
    kOpenFailed,   // the file could not be created (nothing was written)
    kWriteFailed,  // writing, flushing or the final rename failed
};

// Whether a save waits until the disk holds the bytes.
enum class SaveSync {
    kDurable,  // flushed to the disk before the rename, and the rename too
    kNoSync,   // the rename alone: safe against the end of the process, not
               // of the machine (the recovery file)
};

// Replaces the file at `path` by `bytes` without ever leaving a half-written
// file in its place: the bytes go to a temporary file in the same directory,
// which is flushed to the disk (unless `sync` says not to wait for it) and
// then renamed over the old file. On any
// failure the temporary file is removed and the old file (if any) is left
// byte for byte as it was. A new file gets the usual permissions (0666 less
// the umask), a replaced one keeps its own; a symbolic link is followed and
// its target replaced. Refused as kOpenFailed, as opening the file to write
// it would be: a file the user may not write, a symbolic link that leads
// nowhere, anything but a regular file. The temporary is ".NAME.XXXXXX"
// (NAME cut where the whole would pass the folder's limit on names), and
// such temporaries that a killed save left (unchanged for a minute) go; a
// save that does not wait for the disk leaves that to its owner, who calls
// RemoveStaleSaveTemporaries once for the files it saves over and over.
SaveResult AtomicSave(const std::string& path, std::string_view bytes, const WriteFault& fault = {},
                      SaveSync sync = SaveSync::kDurable);

// Removes what killed saves of each of `paths` left (as a durable save does
// first), in one pass over each folder.
void RemoveStaleSaveTemporaries(const std::vector<std::string>& paths);

// The same for bytes made piece by piece: `produce` hands each piece to the
// function it is given, which writes it and answers false once writing has
// failed; `produce` answers false when it could not make them all. What is
// written need never be whole in memory (a large report converted as it is
// written).
using BytePieces = std::function<bool(const std::function<bool(std::string_view)>& write)>;
SaveResult AtomicSavePieces(const std::string& path, const BytePieces& produce, const WriteFault& fault = {},
                            SaveSync sync = SaveSync::kDurable);

// The names of a directory that match a DOS-style mask, in the order the file
// system returns them, "." and ".." included, other names that begin with a
// dot (hidden, such as a save's temporary files) left out; at most
// `max_names`. The mask
// is a directory part (DOS or Unix, mapped by LocalPath; none = the current
// directory) and a pattern of "*" and "?" matched without regard to case; a
// pattern ending in ".*" also matches names without any extension, so "*.*"
// matches every name. A directory that cannot be read gives no names.
std::vector<std::string> FindFiles(std::string_view mask, std::size_t max_names);

// Whether `name` matches the pattern part of a mask by the rules above.
bool MaskMatches(std::string_view pattern, std::string_view name);

// For a DOS-style or Unix name whose file is not there as typed: when
// exactly one file of its folder has the name ignoring case, the typed name
// with its last part spelled as on the disk ("open.3c" when only "open.3C"
// exists gives "open.3C"); otherwise (no match, several, a name with "*"
// or "?", a folder) nothing.
std::string NameIgnoringCase(std::string_view name);

}  // namespace brevanto
