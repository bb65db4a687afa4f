// The tournament data file: the tournament's state written block by block,
// as it is laid out in memory, so a retrieved event goes on exactly where it
// was saved. Plain code over the tournament: no screen, no keyboard, no file
// system (the dialogues in data_dialogues.cpp do the reading and writing).
//
// Current layout (version 100), blocks without padding, integers 16-bit
// little-endian, texts a length byte and then the field's capacity:
//
//   version    3 bytes   100, 100, 100
//   state      500       PackState
//   adjourned  108       the 18 adjourned games (white, black, round)
//   pairing    6 x 499   the boards (white, black, board number), unused ones too
//   players    N x 269   every player record in rank order
//   title      40        length byte and 39 characters
//   time       40        the same for the time controls
//
// Older versions (a valid version field is three equal bytes of 1..8 or
// 100; anything else is a file without one, read from byte 0 as version 0):
//
//   0, 1     100-byte state block, 100 boards, 191-byte records with room
//            for 8 rounds, no titles
//   2 to 6   100-byte state block, 300 boards
//   7        500-byte state block, 300 boards
//   8        as 100
//
// Pairings with more entries than the file's 499 boards. A round with many
// byes given by hand can need up to one entry per player, and the table in
// memory has room for kPairingCapacity entries. Such a round is written with
// a pairing block of kPairingCapacity boards; nothing else changes, so the
// reader tells the two layouts apart by the file's length (the player count
// is in the state block). Only these two sizes are recognised: a block of any
// other size would make a file cut short by a multiple of six bytes look
// like a valid one.
//
// Titles. The title and time-control blocks hold a length byte and 39
// characters, while the texts hold up to 40. A longer text is written as
// its first 39 characters (length byte 39); a block whose length byte says
// 40 (as some writers leave it) is read as the 39 characters it holds, and a
// length byte above 40 is a damaged file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/tournament.h"

namespace brevanto {

inline constexpr int kDataFileVersion = 100;
inline constexpr std::size_t kVersionBytes = 3;
inline constexpr std::size_t kStateBlockBytes = 500;
inline constexpr std::size_t kShortStateBlockBytes = 100;
inline constexpr std::size_t kAdjournedBlockBytes = 6 * kMaxAdjourned;
inline constexpr std::size_t kBoardBytes = 6;
inline constexpr std::size_t kTitleBlockBytes = 40;
inline constexpr int kLegacyRounds = 8;
inline constexpr std::size_t kLegacyRecordBytes = 191;
// Larger than any file the reader accepts; more is not read.
inline constexpr std::size_t kMaxDataFileBytes =
    kVersionBytes + kStateBlockBytes + kAdjournedBlockBytes + kBoardBytes * 300 * 4 +
    static_cast<std::size_t>(kMaxPlayers) * kPlayerRecordBytes + 2 * kTitleBlockBytes + 4096;

using StateBlock = std::array<std::uint8_t, kStateBlockBytes>;

// Copy between the tournament and the 500-byte state block: the counters,
// the bye list, the re-entry counters, the eight flags, and the reserved and
// unused bytes, which are carried through so a file is written back as it
// was read.
StateBlock PackState(const Tournament& t);
void UnpackState(const StateBlock& block, Tournament& t);

// One player record exactly as stored (kPlayerRecordBytes bytes).
void PackPlayerRecord(const PlayerRecord& p, std::uint8_t* out);
void UnpackPlayerRecord(const std::uint8_t* in, PlayerRecord& p);

// The whole file in the current layout.
std::string EncodeDataFile(const Tournament& t);

enum class ReadStatus {
    kOk,
    kStateError,   // short or invalid version, state, adjourned or pairing block
    kPlayerError,  // short or invalid player record
    kTitleError,   // short or invalid title or time-control block
    kOutOfMemory,  // a player record could not be created
};

struct ReadReport {
    ReadStatus status = ReadStatus::kStateError;
    int version = 0;  // the layout the file was read as
};

// Reads a data file into `into`, a tournament at its start values (nothing
// else is touched there: options and run state stay). Every count, rank,
// round entry and text length is checked before the file is accepted, with
// the older versions' conversions made; on success the stored state is
// complete and consistent (CheckInvariants holds) and AlphaOrder is built.
// On failure `into` holds a partial read and must be thrown away.
ReadReport DecodeDataFile(std::string_view bytes, Tournament& into);

// The message a failed read leaves (the tournament is then empty).
std::string ReadErrorMessage(ReadStatus status);

// Why `t` may not be written as a data file, as the message line says it
// (at most 80 characters); empty when it may. A file must read back, and
// the reader takes exactly what CheckInvariants accepts, so a state that
// fails it is never written over an older file.
std::string SaveRefusal(const Tournament& t);

// Moves the stored state of `from` (a successful DecodeDataFile) into `t`,
// which the caller has just reset: counters, flags, the bye and adjourned
// lists, the pairing table, the players, the titles, and the AlphaOrder the
// decoder built.
void TakeStoredState(Tournament& t, Tournament& from);

// FileStem = the name up to the first "." of its last part (after the last
// "\" or "/"); FileBaseName = FileStem after that last separator.
void SetFileNames(Tournament& t, std::string_view name);
// Puts a name at the head of RecentFiles unless it is already in the list.
void RememberFileName(Tournament& t, std::string_view name);
// The name offered on save: empty before any file was used, else FileStem
// and ".reg", "." + round + "C" or "." + round + "A".
std::string DefaultSaveName(const Tournament& t);
// "reset", "Reset" or "RESET" at the retrieve prompt.
bool IsResetKeyword(std::string_view text);

// The event name file beside a recovery file (the file's path + ".name"): a
// marker line, then the FileStem of the event's own data file (empty for an
// event never saved). The recovery file itself stays a plain data file.
std::string EventNamePath(std::string_view data_path);
std::string EncodeEventName(std::string_view file_stem);
// The FileStem the name file beside `data_path` records; false when there
// is no such file (the data file is no recovery file).
bool ReadEventName(const std::string& data_path, std::string& file_stem);

}  // namespace brevanto
