// Writes the tables of a rating report as dBase III files into a new
// folder, all together or not at all: they are written into a temporary
// folder beside it, flushed to the disk, and the folder renamed into place,
// so a failure leaves no half report (and an empty folder that was there
// stays as it was).
//
// The files are written by shapelib's dBase writer, which lays out the
// header as the report needs it: byte 0 = 3, bytes 1-3 the day of writing
// (year - 1900, month, day), the record count, the header and record
// lengths, 32-byte field descriptors ended by 0x0D, each record starting
// with a blank (not deleted), 0x1A after the last record. It names its file
// with a lower-case ".dbf", so each is renamed in the temporary folder.
#pragma once

#include <string>
#include <vector>

#include "platform/services.h"
#include "rating/report.h"

namespace brevanto {

// Failures a test can ask for, as no real disk gives them on demand.
struct FolderFault {
    bool fail_write = false;   // the second table's file cannot be written
    bool fail_rename = false;  // the folder cannot be moved into place
};

// Writes `tables` into the new folder `folder` (which must not exist, or
// be an empty folder); the reason on failure, else empty.
std::string WriteReportFolder(const std::string& folder, const std::vector<DbfTable>& tables, CivilDate written,
                              const FolderFault& fault = {});

}  // namespace brevanto
