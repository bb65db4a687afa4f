// The event file of a rating report: what the director tells once about the
// whole event and its sections that the data files do not hold. Plain code
// over the file's bytes: no screen, no file system.
//
// One "Label = value" a line; labels are matched ignoring case and the
// blanks around them (and between their words); a line whose first
// character other than a blank is "#" is a comment; empty lines count for
// nothing; an empty value is a value not given. Labels:
//
//   Event name, Affiliate, Chief TD, Assistant chief TD, Other TDs, City,
//   State, ZIP, Country, First day, Last day, Scholastic,
//   Section FILE, Time control FILE
//
// FILE being a data file's name as given on the command line. The reader
// checks what each value must look like (an affiliate "A" and seven digits,
// a director's id eight digits, a date YYYY-MM-DD that exists, a scholastic
// level N, S, P or J) and that no label comes twice; what must be there
// and whether texts fit their fields is the whole report's check.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services.h"

namespace brevanto {

// The largest event file read: a few dozen lines are usual.
inline constexpr std::size_t kMaxEventFileBytes = 64 * 1024;

struct EventFile {
    std::string event_name;    // as typed; empty = not given
    std::string affiliate;     // "A" and seven digits, in capitals
    std::string chief_td;      // eight digits
    std::string assistant_td;  // eight digits or empty
    std::vector<std::string> other_tds;  // eight digits each
    std::string city;
    std::string state;         // two letters, in capitals, or empty
    std::string zip;
    std::string country;       // empty = not given (USA)
    std::optional<CivilDate> first_day, last_day;
    char scholastic = 'N';     // N, S, P or J
    // By data file name as given on the command line.
    std::map<std::string, std::string> section_names;
    std::map<std::string, std::string> time_controls;
    // Each problem names its line: "line 4: ...".
    std::vector<std::string> problems;
};

// Reads the file's bytes. `data_files` are the names of the sections' data
// files as given on the command line, which the per-section labels name.
EventFile ReadEventFile(std::string_view bytes, const std::vector<std::string>& data_files);

// A date written YYYY-MM-DD that exists on the calendar.
std::optional<CivilDate> ParseIsoDate(std::string_view text);

// The commented template `export uscf --event-template` prints.
std::string EventFileTemplate();

}  // namespace brevanto
