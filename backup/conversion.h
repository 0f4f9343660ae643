// Telling record files of the current format from those of the old format,
// and converting old-format files to the current format.
//
// Old format: records of 60 bytes (ingredients: name 50, price 10) and 130
// bytes (recipe lines: recipe name 60, ingredient name 50, quantity 10, line
// cost 10; menu lines: menu name 60, recipe name 60, recipe cost 8, parts 2),
// record 1 holding the count in its first field. Current format: 210-byte
// records whose record 1 carries the marker "v2" after the count field.
#pragma once

#include <array>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/status.h"
#include "catalogue/record_file.h"

namespace rgm {

inline constexpr std::array<std::size_t, 3> kOldRecordSizes = {60, 130, 130};
// Where the marker is looked for: the second field of record 1 in the old layout.
inline constexpr std::array<std::size_t, 3> kOldMarkerOffsets = {50, 60, 60};
inline constexpr std::array<std::size_t, 3> kOldMarkerWidths = {10, 50, 60};

// True when the record file is in the old format and must be converted.
//
// A file is current when its record 1, read with the old record length,
// holds "v2" in the second field once spaces are removed at both ends
// (bytes 50-59 of the ingredient file, 60-109 of the recipe file, 60-119 of
// the menu file), and also when it is empty (0 bytes: a file created by a
// loader). A missing file is not old. Every other file is old.
bool IsOldFormatFile(const std::filesystem::path& file, RecordKind kind);

// The same decision on the bytes of a record file in memory (the whole file,
// or at least its first kOldRecordSizes[kind] bytes): old unless empty, or
// its first record (up to 210 bytes) is only zero bytes and spaces (a current
// file without records), or holding "v2" in the second field of record 1 as
// above; bytes beyond the end read as zero bytes.
bool IsOldFormatBytes(std::string_view bytes, RecordKind kind);

// The decision for the three record files of a data folder, in the order
// ingredients, recipe lines, menu lines. Each file is judged on its own:
// current-format files are never converted, whatever the others hold.
struct FormatCheck {
  std::array<bool, 3> old{};
  bool AnyOld() const { return old[0] || old[1] || old[2]; }
};
FormatCheck CheckFormat(const std::filesystem::path& dataFolder);

// Appends to `backup` the records of one old-format file (its whole bytes) as
// backup data records, by step 1 and 2 below; returns how many.
long long AppendConvertedRecords(std::string_view oldFile, RecordKind kind, std::string* backup);

struct ConversionResult {
  Status status;                      // ok when every old file was replaced
  std::filesystem::path file;         // on failure: the file that could not be read or written
  std::filesystem::path backup;       // the conversion backup left in the data folder
  std::array<bool, 3> converted{};    // files now in the current format
  std::array<long long, 3> counts{};  // records converted per file
};

// Converts the record files that `check` marks as old, through a conversion
// backup named DatedBackupName(localTime) in the data folder:
//   1. each old file is read whole; its count N is the leading-number value of
//      the first field of record 1 (truncated; none gives 0); records 2 to N+1
//      are taken, but never more than the file holds (a last record cut short
//      is taken with zero bytes in place of the missing ones);
//   2. every taken record becomes a 210-byte payload: its old bytes followed
//      by spaces (150 for ingredients, 80 for recipe and menu lines), with
//      source '1', '2' or '3'; the backup is written (record 1 = number of
//      records) and flushed;
//   3. the backup is read back into the staging files "le1.qz1", "le2.qz2",
//      "le3.qz3" of the converted kinds;
//   4. each staging file is renamed over its record file.
// Until step 4 the old files are not touched: a failure in steps 1 to 3
// leaves them as they were (and removes the staging files it wrote), so the
// conversion can run again at the next start. The conversion backup stays in
// the data folder. Files not marked old are neither read nor written.
ConversionResult ConvertOldFormat(const std::filesystem::path& dataFolder, const FormatCheck& check,
                                  const std::tm& localTime);

}  // namespace rgm
