// The introduction viewer (F1): pages through the text brevintr.doc on the
// full screen, 24 lines a page with a footer on row 25, pages 1 to 21 (the
// text holds at most 504 lines; the page number wraps within 1..21 whatever
// the file's length). End goes to the last page that holds text. Lines
// longer than 80 characters are cut.
//
// Normally the whole text is read into memory first. A file larger than the
// memory the text may take (504 lines of 80 characters) is read page by page
// instead, from the file each time; both show the same pages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/app.h"

namespace brevanto {

inline constexpr int kIntroLines = 504;
inline constexpr int kIntroWidth = 80;
inline constexpr int kIntroPageLines = 24;
inline constexpr int kIntroPages = kIntroLines / kIntroPageLines;
inline constexpr std::uintmax_t kIntroMemoryBytes = kIntroLines * kIntroWidth;

// The first of `folders` (an empty one is skipped) that holds the
// introduction, else `otherwise`.
std::string FirstDataFolder(const std::vector<std::string>& folders, const std::string& otherwise);
// The data folders in the order they are looked at: the one beside the
// program's own (its bin/ folder's ../share/brevanto, so a tree installed
// with any prefix or moved whole finds its own), the configured install
// folder, the source tree's data/ (a build run without installing).
std::vector<std::string> DataFolderCandidates();
// The data folder in use: the first candidate that holds the introduction,
// else the configured install folder (where an install puts it).
std::string DataFolder();
// Where the text is looked for, in order: the current directory, then the
// data folder.
std::vector<std::string> IntroductionPlaces();
// The first of `places` that is a readable regular file, or "" for none.
std::string FindIntroduction(const std::vector<std::string>& places);

// The viewer over the first file found among `places`: "Cannot find
// brevintr.doc." when there is none, else the message line ends blank (a
// file that could not be read again while paging is reported as an I/O
// error by the main menu).
void ShowIntroduction(App& app, const std::vector<std::string>& places);

// The main-menu activity of F1: the introduction from IntroductionPlaces().
void RunIntroduction(App& app);

}  // namespace brevanto
