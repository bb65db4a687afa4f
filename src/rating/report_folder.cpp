#include "rating/report_folder.h"

#include <fcntl.h>
#include <shapefil.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace brevanto {

namespace fs = std::filesystem;

namespace {

// Flushes a file or folder to the disk.
bool Sync(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

// The size the table's file must have: header, descriptors, 0x0D, the
// records and the end mark.
std::uintmax_t ExpectedSize(const DbfTable& table) {
    std::uintmax_t record = 1;
    for (const DbfTable::Field& f : table.fields) record += static_cast<std::uintmax_t>(f.width);
    return 32 + 32 * table.fields.size() + 1 + record * table.records.size() + 1;
}

// Writes one table as `dir`/`table.file_name`; the reason on failure.
std::string WriteTable(const fs::path& dir, const DbfTable& table, CivilDate written) {
    // shapelib adds ".dbf" to the name without its extension. "LDID/0"
    // writes language driver byte 0 and no code page file beside it: the
    // report's texts are ASCII.
    const fs::path stem = dir / fs::path(table.file_name).stem();
    DBFHandle h = DBFCreateEx(stem.c_str(), "LDID/0");
    if (!h) return "cannot create " + table.file_name;
    bool ok = true;
    for (const DbfTable::Field& f : table.fields)
        ok = ok && DBFAddField(h, f.name.c_str(), FTString, f.width, 0) >= 0;
    DBFSetLastModifiedDate(h, written.year - 1900, written.month, written.day);
    for (std::size_t r = 0; ok && r < table.records.size(); ++r) {
        const std::vector<std::string>& rec = table.records[r];
        for (std::size_t i = 0; ok && i < table.fields.size(); ++i) {
            const std::string& value = i < rec.size() ? rec[i] : std::string();
            // The check before writing keeps every value within its field;
            // the writer would cut a longer one without a word.
            ok = value.size() <= static_cast<std::size_t>(table.fields[i].width) &&
                 DBFWriteStringAttribute(h, static_cast<int>(r), static_cast<int>(i), value.c_str()) != 0;
        }
    }
    DBFClose(h);
    const fs::path lower = fs::path(stem) += ".dbf";
    const fs::path final_name = dir / table.file_name;
    std::error_code ec;
    if (!ok) return "cannot write " + table.file_name;
    fs::rename(lower, final_name, ec);
    if (ec) return "cannot name " + table.file_name + ": " + ec.message();
    // shapelib reports no failed write; a file of the wrong size shows one.
    if (fs::file_size(final_name, ec) != ExpectedSize(table) || ec)
        return "cannot write " + table.file_name + " (the disk may be full)";
    if (!Sync(final_name)) return "cannot flush " + table.file_name + " to the disk";
    return {};
}

}  // namespace

std::string WriteReportFolder(const std::string& folder, const std::vector<DbfTable>& tables, CivilDate written,
                              const FolderFault& fault) {
    const fs::path target(folder);
    fs::path parent = target.parent_path();
    if (parent.empty()) parent = ".";
    std::string pattern = (parent / ("." + target.filename().string() + ".partial-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        return "cannot create a folder in " + parent.string() + ": " + std::strerror(errno);
    const fs::path staging(pattern);
    auto fail = [&](const std::string& why) {
        std::error_code ec;
        fs::remove_all(staging, ec);
        return why;
    };
    for (std::size_t i = 0; i < tables.size(); ++i) {
        if (fault.fail_write && i == 1) return fail("cannot write " + tables[i].file_name);
        if (std::string why = WriteTable(staging, tables[i], written); !why.empty()) return fail(why);
    }
    // mkdtemp makes the folder private; the report gets a new folder's
    // usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::chmod(staging.c_str(), 0777 & ~mask) != 0 || !Sync(staging)) return fail("cannot flush the report folder");
    if (fault.fail_rename || ::rename(staging.c_str(), target.c_str()) != 0)
        return fail("cannot move the report into " + folder + ": " + std::strerror(fault.fail_rename ? EIO : errno));
    Sync(parent);  // the rename made durable; the report is in place either way
    return {};
}

}  // namespace brevanto
