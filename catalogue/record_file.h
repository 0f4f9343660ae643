// Reading and writing the fixed-length record files of the catalogue.
//
// Positions are record numbers counted from 1: record 1 is the count record,
// records 2 to N + 1 are the data records. Every file operation opens the
// file, does its work and closes it again; opening a file that does not exist
// creates it empty (the folder must exist). A write that fails or writes
// fewer bytes than asked is reported as an IoError, never as success. Every
// write goes through the file operations of base/file_ops.h.
#pragma once

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/paths.h"
#include "base/status.h"
#include "catalogue/record_format.h"

namespace rgm {

// The most records that a read may take from beyond the end of a file, where
// they read as zero bytes. A count field asking for more than this past the
// end of the file can only come from a damaged file: the read is refused with
// a Corrupt status rather than filling memory with zeros.
inline constexpr long long kMaxRecordsBeyondEnd = 100000;

// The highest record number any operation accepts; beyond it the byte offset
// would not fit the file offsets of the platform.
inline constexpr long long kMaxRecordNumber = (1LL << 50) / static_cast<long long>(kRecordSize);

// Width of the count field of record 1: 50 for the ingredient file, 60 for the
// recipe, menu and selling-price files.
int CountFieldWidth(RecordKind kind);

// Offset of the marker "v2" in record 1 (just after the count field).
int MarkerOffset(RecordKind kind);

// Record 1 written whole: count as decimal digits left-aligned in the count
// field, then "v2", then spaces up to the end of the record.
RecordBytes MakeCountRecord(RecordKind kind, long long count);

// A record of 210 spaces, the starting point of a data record to be filled
// with SetFieldText.
RecordBytes BlankRecord();

// Data records built field by field (SetFieldText on a BlankRecord): the
// texts are UTF-8, each cut or padded to its field; the reserved fields hold
// spaces.
RecordBytes MakeIngredientRecord(std::string_view name, std::string_view price);
RecordBytes MakeRecipeLineRecord(std::string_view recipeName, std::string_view ingredientName,
                                 std::string_view quantity, std::string_view lineCost);
RecordBytes MakeMenuLineRecord(std::string_view menuName, std::string_view recipeName,
                               std::string_view recipeCost, std::string_view parts);
RecordBytes MakeSellingPriceRecord(std::string_view menuName, std::string_view price,
                                   std::string_view vatRate);

// The Windows-1252 bytes [offset, offset + width) converted to UTF-8, as
// stored (padding spaces and NUL bytes included). The range is clipped to
// the record.
std::string FieldText(const RecordBytes& record, std::size_t offset, std::size_t width);

// Writes utf8 into [offset, offset + width): converted to Windows-1252 (a
// character that cannot be stored becomes '?'), cut to width characters and
// padded with spaces. Bytes outside the field are never touched; the range is
// clipped to the record.
void SetFieldText(RecordBytes& record, std::size_t offset, std::size_t width,
                  std::string_view utf8);

// The number of data records held in record 1: the leading-number value of the
// count field, truncated towards zero; a missing, empty, non-numeric or
// negative field gives 0, and a value above kMaxRecordNumber gives
// kMaxRecordNumber (which no read accepts: the file is damaged).
long long CountFromRecord(const RecordBytes& record, RecordKind kind);

// Reads record 1 and gives its count (see CountFromRecord).
Status ReadCount(const std::filesystem::path& file, RecordKind kind, long long* count);

// The same without the kind: reads the count from the first 60 bytes of
// record 1. For a file in the current format this is the same number for all
// three kinds, since the marker "v2" that follows the 50-byte count field of
// the ingredient file ends the number.
Status ReadCount(const std::filesystem::path& file, long long* count);

// Reads records first to first + n - 1 in one read into *out (n entries).
// Bytes beyond the end of the file read as zero. Fails with InvalidArgument
// for first < 1, n < 0 or a position above kMaxRecordNumber, and with Corrupt
// when more than kMaxRecordsBeyondEnd of the records lie past the end of the
// file; *out is left empty on failure.
Status ReadRecords(const std::filesystem::path& file, long long first, long long n,
                   std::vector<RecordBytes>* out);

// Reads record n (n >= 1); bytes beyond the end of the file read as zero.
Status ReadRecord(const std::filesystem::path& file, long long n, RecordBytes* out);

// Reads the whole file into *out in one read.
Status ReadFileBytes(const std::filesystem::path& file, std::string* out);

// A whole record file in memory, for readers that walk all of its records.
class RecordImage {
 public:
  // The number of records in the file, a partial last record included.
  long long records() const { return records_; }
  // The 210 bytes of record n (n >= 1); a record beyond the end of the file,
  // and the missing bytes of a partial last record, read as zero bytes.
  std::string_view Record(long long n) const;

 private:
  friend Status ReadRecordImage(const std::filesystem::path& file, RecordImage* image);
  std::unique_ptr<char[]> bytes_;
  long long records_ = 0;
};

// Reads the whole file in one read into *image.
Status ReadRecordImage(const std::filesystem::path& file, RecordImage* image);

// Writes the 210 bytes of record n (n >= 1), extending the file if needed
// (a gap reads as zero bytes). Every in-place write below (WriteRecord,
// WriteCount, Append, UpdateInPlace) ends with one sync of the file: it is
// on the disk when the call returns.
Status WriteRecord(const std::filesystem::path& file, long long n, const RecordBytes& record);

// Writes record 1 whole as the count record of count.
Status WriteCount(const std::filesystem::path& file, RecordKind kind, long long count);

// Writes records at positions currentCount + 2, currentCount + 3, ... in one
// write, then the count record with currentCount + records.size(), then puts
// the file on the disk (one sync). Until that sync a power cut may keep the
// count without the data: an edit runs it under its journal
// (catalogue/edit_journal.h), which puts the old count back.
Status Append(const std::filesystem::path& file, RecordKind kind, long long currentCount,
              const std::vector<RecordBytes>& records);

// Writes records at positions 2, 3, ... in the given order, then the count
// record with records.size(). The file is not shortened: whatever follows the
// new last record stays and is ignored by readers. The new file is built
// beside the old one (the old bytes, the records written over them) and
// renamed into place, so that a crash or a failure at any point leaves the
// old file whole or the new one; its bytes are those that writing in place
// would give.
Status Rewrite(const std::filesystem::path& file, RecordKind kind,
               const std::vector<RecordBytes>& records);

// Overwrites data record n (record number, n >= 2: the count record is never
// written this way); the count does not change.
Status UpdateInPlace(const std::filesystem::path& file, long long n, const RecordBytes& record);

// One data record to overwrite: record number n (n >= 2) and its bytes.
struct RecordUpdate {
  long long n;
  RecordBytes record;
};

// Overwrites several data records in place with one opening of the file, in
// the given order (records at consecutive positions in one write); the count
// does not change; then one sync. Stops at the first failure;
// *written (when given) is the number of records that may have reached the
// file: those written and those of the write that failed (part of them may
// have gone out); 0 when the file could not be opened.
Status UpdateInPlace(const std::filesystem::path& file, const std::vector<RecordUpdate>& updates,
                     std::size_t* written = nullptr);

// Removes a record file; a file that does not exist is not an error.
Status RemoveRecordFile(const std::filesystem::path& file);

}  // namespace rgm
