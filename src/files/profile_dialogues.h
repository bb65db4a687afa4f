// The dialogues over the options profile: reading one (at start-up without a
// question, or under a name the director types) and saving the current
// options under any name. Each leaves its outcome in t.message_line.
#pragma once

#include <string>

#include "ui/app.h"
#include "platform/files.h"

namespace brevanto {

// "  Enter the profile file name: " on the dialogue line; false (and
// "Cancelled.") on Esc or an empty name.
bool AskProfileName(App& app, std::string& name);

// What reading a profile file came to.
enum class ProfileFileStatus {
    kRead,
    kMissing,     // no such file
    kCannotOpen,  // there, but it cannot be opened
    kBadLine,     // a line stopped the reader (`error_line`); nothing of it was taken
};
struct ProfileFileRead {
    ProfileFileStatus status = ProfileFileStatus::kRead;
    int error_line = 0;        // the line (from 1) that stopped the read
    bool colors_read = false;  // a colour of the normal, highlighted or header role was read
};

// Reads the profile at `path` into the tournament's options and titles,
// which change only when the whole file read. No screen, no message.
ProfileFileRead LoadProfileFile(Tournament& t, const std::string& path);

// The message line for `read` of the profile the director knows as `name`:
// "Profile file read in.", "Cannot find NAME." (empty at start-up, where a
// missing profile is silent), "Error opening file." or "Error reading
// profile at line N.".
std::string ProfileReadMessage(const ProfileFileRead& read, const std::string& name, bool startup);

// Reads the profile at `path` (shown to the director as `name`). A missing
// file is silent at start-up and "Cannot find NAME." otherwise; a bad number
// leaves every setting as it was with "Error reading profile at line N.";
// else "Profile file read in.". True when a colour of the normal,
// highlighted or header role was read (the main screen must be drawn again).
bool ReadProfileFile(App& app, const std::string& name, const std::string& path, bool startup);

// The options profile read at start-up, before the main screen is drawn:
// silent when the file is missing.
void ReadStartupProfile(App& app, const std::string& path = "swiss.pro");

// Asks for the name and reads that profile; true as for ReadProfileFile.
bool ReadProfile(App& app);

// Asks for the name, asks before replacing an old file and writes the
// profile through a temporary file and a rename, so a failed save leaves the
// old profile as it was. `fault` lets tests simulate a full disk.
void SaveProfile(App& app, const WriteFault& fault = {});

}  // namespace brevanto
