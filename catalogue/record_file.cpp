/*
 * Reads, builds and writes the fixed-length records of the catalogue files, where record n lies at
 * byte (n - 1) * kRecordSize. Reads go through OpenFile, a stdio stream opened "rb" that first
 * creates a missing file empty. Reads fill zero bytes for whatever lies past the end of the file.
 * In-place writes go through WriteRecordsAt or the batch UpdateInPlace: data records first, then
 * the count record when there is one, then one sync. Rewrite instead builds the whole new file
 * with AtomicFileWriter. Record numbers are checked against kMaxRecordNumber before any byte
 * offset is computed from them.
 */
#include "catalogue/record_file.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/atomic_file.h"
#include "base/errno_status.h"
#include "base/file_ops.h"
#include "catalogue/cp1252.h"
#include "catalogue/numbers.h"

namespace rgm {
namespace {

// With no padding in RecordBytes, a vector of records is one unbroken byte block, so BytesOf and
// ReadRecords can treat front().data() as the start of all of them.
static_assert(sizeof(RecordBytes) == kRecordSize, "records must be contiguous in a vector");

using Offset = long long;

// The 64-bit seek functions let offsets go beyond the range of long, which is 32 bits on Windows;
// 0 means success, as with fseek.
int SeekTo(std::FILE* f, Offset offset) {
#ifdef _WIN32
  return _fseeki64(f, offset, SEEK_SET);
#else
  return fseeko(f, static_cast<off_t>(offset), SEEK_SET);
#endif
}

// Leaves the stream at its end; -1 when the seek fails, which Size reports.
Offset SizeOf(std::FILE* f) {
#ifdef _WIN32
  if (_fseeki64(f, 0, SEEK_END) != 0) return -1;
  return _ftelli64(f);
#else
  if (fseeko(f, 0, SEEK_END) != 0) return -1;
  return static_cast<Offset>(ftello(f));
#endif
}

// Record 1 starts at 0 and record 3 at 420; n is not checked here, so callers validate it first.
Offset RecordOffset(long long n) { return (n - 1) * static_cast<Offset>(kRecordSize); }

// The records in size bytes, a partial last record included.
long long RecordsIn(Offset size) {
  // Rounds up: 421 bytes give 3 records (two whole ones and one byte of the third), and 0 bytes
  // give 0.
  return (size + static_cast<Offset>(kRecordSize) - 1) / static_cast<Offset>(kRecordSize);
}

// Callers clear errno just before the failing call so that the status carries that call's error
// only.
Status Describe(const std::filesystem::path& file, const char* what) {
  return ErrnoStatus(errno, what, file);
}

// The error_code form never throws; a path that cannot be examined counts as not a folder, and the
// open that follows reports the real error.
Status RefuseFolder(const std::filesystem::path& file) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    return Status::IoError("cannot open " + PathText(file) + ": is a folder");
  }
  return Status::Ok();
}

// A record file open for reading, closed when it goes out of scope.
class OpenFile {
 public:
  OpenFile() = default;
  // Not copyable, so each stream is closed exactly once, by Close or the destructor.
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (f_ != nullptr) std::fclose(f_);
  }

  // Opens file for reading, creating it empty when it does not exist.
  Status Open(const std::filesystem::path& file) {
    // Stored first so that every later Describe names the file.
    path_ = file;
    Status s = RefuseFolder(file);
    if (!s.ok()) return s;
    // Cleared so that the ENOENT test below sees only this open's error.
    errno = 0;
    f_ = OpenStdioFile(file, "rb");
    // Only a missing file is created: opening it for update and closing it leaves it empty, then
    // it is reopened read-only. Any other failure is reported at once.
    if (f_ == nullptr && errno == ENOENT) {
      WritableFile created;
      s = created.Open(file, WriteMode::kUpdate);
      if (s.ok()) s = created.Close();
      if (!s.ok()) return s;
      errno = 0;
      f_ = OpenStdioFile(file, "rb");
    }
    if (f_ == nullptr) return Describe(file, "cannot open");
    return Status::Ok();
  }

  // Opens file for reading (creating it empty when missing) and measures it.
  Status OpenToRead(const std::filesystem::path& file, Offset* size) {
    *size = 0;
    Status s = Open(file);
    if (!s.ok()) return s;
    return Size(size);
  }

  // A size past the start of record kMaxRecordNumber is refused too, with the same message, so
  // every size used later stays within the reachable offsets.
  Status Size(Offset* size) {
    errno = 0;
    *size = SizeOf(f_);
    if (*size < 0 || *size > RecordOffset(kMaxRecordNumber))
      return Describe(path_, "cannot measure");
    return Status::Ok();
  }

  // Reads up to len bytes at offset; *got is the number read (fewer at the
  // end of the file).
  Status ReadAt(Offset offset, char* data, std::size_t len, std::size_t* got) {
    errno = 0;
    *got = 0;
    if (SeekTo(f_, offset) != 0) return Describe(path_, "cannot seek in");
    *got = std::fread(data, 1, len, f_);
    // A short count at the end of the file is not an error; only the stream error flag fails the
    // read.
    if (std::ferror(f_)) return Describe(path_, "cannot read");
    return Status::Ok();
  }

  // Clears f_ before closing, so the destructor does nothing afterwards; the status is always Ok.
  Status Close() {
    std::FILE* f = f_;
    f_ = nullptr;
    if (f != nullptr) std::fclose(f);
    return Status::Ok();
  }

 private:
  std::FILE* f_ = nullptr;
  std::filesystem::path path_;
};

bool ValidPosition(long long n) { return n >= 1 && n <= kMaxRecordNumber; }

// An empty vector gives an empty view without touching front().
std::string_view BytesOf(const std::vector<RecordBytes>& records) {
  if (records.empty()) return std::string_view();
  return std::string_view(records.front().data(), records.size() * kRecordSize);
}

std::string_view BytesOf(const RecordBytes& record) {
  return std::string_view(record.data(), kRecordSize);
}

// The size test keeps the last record number at or below kMaxRecordNumber: with first =
// kMaxRecordNumber there is room for exactly one record. The data go out before the count record
// at offset 0, and both before the sync.
Status WriteRecordsAt(const std::filesystem::path& file, long long first,
                      const std::vector<RecordBytes>& records, const RecordBytes* countRecord) {
  if (!ValidPosition(first) ||
      static_cast<long long>(records.size()) > kMaxRecordNumber - first + 1) {
    return Status::InvalidArgument("record position out of range in " + PathText(file));
  }
  Status s = RefuseFolder(file);
  if (!s.ok()) return s;
  WritableFile f;
  s = f.Open(file, WriteMode::kUpdate);
  if (!s.ok()) return s;
  if (!records.empty()) {
    s = f.WriteAt(static_cast<std::uint64_t>(RecordOffset(first)), BytesOf(records));
    if (!s.ok()) return s;
  }
  if (countRecord != nullptr) {
    s = f.WriteAt(0, BytesOf(*countRecord));
    if (!s.ok()) return s;
  }
  s = f.Sync();
  if (!s.ok()) return s;
  return f.Close();
}

}  // namespace

int CountFieldWidth(RecordKind kind) {
  return kind == RecordKind::kIngredient ? static_cast<int>(kIngredientCountWidth)
                                         : static_cast<int>(kRecipeLineCountWidth);
}

int MarkerOffset(RecordKind kind) { return CountFieldWidth(kind); }

// Count 12 in the ingredient file gives "12", spaces to byte 49, "v2" at bytes 50 and 51, then
// spaces to byte 209. Digits longer than the field are cut.
RecordBytes MakeCountRecord(RecordKind kind, long long count) {
  RecordBytes r = BlankRecord();
  std::string digits = std::to_string(count);
  const std::size_t width = static_cast<std::size_t>(CountFieldWidth(kind));
  std::memcpy(r.data(), digits.data(), std::min(digits.size(), width));
  std::memcpy(r.data() + MarkerOffset(kind), kMarker, kMarkerWidth);
  return r;
}

// Spaces, not zeros: zero bytes appear only where a read goes past the end of a file.
RecordBytes BlankRecord() {
  RecordBytes r;
  r.fill(' ');
  return r;
}

RecordBytes MakeIngredientRecord(std::string_view name, std::string_view price) {
  RecordBytes r = BlankRecord();
  SetFieldText(r, kIngredientNameOffset, kIngredientNameWidth, name);
  SetFieldText(r, kIngredientPriceOffset, kIngredientPriceWidth, price);
  return r;
}

RecordBytes MakeRecipeLineRecord(std::string_view recipeName, std::string_view ingredientName,
                                 std::string_view quantity, std::string_view lineCost) {
  RecordBytes r = BlankRecord();
  SetFieldText(r, kRecipeNameOffset, kRecipeNameWidth, recipeName);
  SetFieldText(r, kRecipeIngredientNameOffset, kRecipeIngredientNameWidth, ingredientName);
  SetFieldText(r, kRecipeQuantityOffset, kRecipeQuantityWidth, quantity);
  SetFieldText(r, kRecipeLineCostOffset, kRecipeLineCostWidth, lineCost);
  return r;
}

RecordBytes MakeMenuLineRecord(std::string_view menuName, std::string_view recipeName,
                               std::string_view recipeCost, std::string_view parts) {
  RecordBytes r = BlankRecord();
  SetFieldText(r, kMenuNameOffset, kMenuNameWidth, menuName);
  SetFieldText(r, kMenuRecipeNameOffset, kMenuRecipeNameWidth, recipeName);
  SetFieldText(r, kMenuRecipeCostOffset, kMenuRecipeCostWidth, recipeCost);
  SetFieldText(r, kMenuPartsOffset, kMenuPartsWidth, parts);
  return r;
}

RecordBytes MakeSellingPriceRecord(std::string_view menuName, std::string_view price,
                                   std::string_view vatRate) {
  RecordBytes r = BlankRecord();
  SetFieldText(r, kSellingMenuNameOffset, kSellingMenuNameWidth, menuName);
  SetFieldText(r, kSellingPriceOffset, kSellingPriceWidth, price);
  SetFieldText(r, kSellingVatRateOffset, kSellingVatRateWidth, vatRate);
  return r;
}

// The range is clipped: offset 200 with width 50 gives the last 10 bytes, and an offset at or past
// the record gives an empty string. Padding is not trimmed.
std::string FieldText(const RecordBytes& record, std::size_t offset, std::size_t width) {
  if (offset >= kRecordSize) return std::string();
  width = std::min(width, kRecordSize - offset);
  return Cp1252ToUtf8(std::string_view(record.data() + offset, width));
}

// The cut applies to the converted bytes, one per character: "Sel" in a width of 10 becomes "Sel"
// and 7 spaces.
void SetFieldText(RecordBytes& record, std::size_t offset, std::size_t width,
                  std::string_view utf8) {
  if (offset >= kRecordSize) return;
  width = std::min(width, kRecordSize - offset);
  std::string bytes = Utf8ToCp1252(utf8);
  if (bytes.size() > width) bytes.resize(width);
  std::memcpy(record.data() + offset, bytes.data(), bytes.size());
  std::memset(record.data() + offset + bytes.size(), ' ', width - bytes.size());
}

long long CountFromRecord(const RecordBytes& record, RecordKind kind) {
  const std::size_t width = static_cast<std::size_t>(CountFieldWidth(kind));
  double v = LeadingNumberValue(std::string_view(record.data(), width));
  // The negated test also turns NaN into 0, along with every value below 1.
  if (!(v >= 1)) return 0;
  // Clamping before the cast keeps a huge value from overflowing the conversion; "7.9" gives 7.
  if (v >= static_cast<double>(kMaxRecordNumber)) return kMaxRecordNumber;
  return static_cast<long long>(std::trunc(v));
}

// A missing file is created empty by the read, and its zero-filled record 1 gives a count of 0.
Status ReadCount(const std::filesystem::path& file, RecordKind kind, long long* count) {
  *count = 0;
  RecordBytes r;
  Status s = ReadRecord(file, 1, &r);
  if (!s.ok()) return s;
  *count = CountFromRecord(r, kind);
  return Status::Ok();
}

Status ReadCount(const std::filesystem::path& file, long long* count) {
  // Width 60 covers the count fields of all kinds; in the ingredient file the "v2" at byte 50 ends
  // the number.
  return ReadCount(file, RecordKind::kRecipeLine, count);
}

Status ReadRecords(const std::filesystem::path& file, long long first, long long n,
                   std::vector<RecordBytes>* out) {
  out->clear();
  if (!ValidPosition(first) || n < 0 || n > kMaxRecordNumber - first + 1) {
    return Status::InvalidArgument("record position out of range in " + PathText(file));
  }
  OpenFile f;
  Offset size = 0;
  Status s = f.OpenToRead(file, &size);
  if (!s.ok()) return s;
  const long long recordsInFile = RecordsIn(size);
  const long long last = first + n - 1;
  // Counts only the requested records past the end of the file. With 3 records in the file, first
  // 10 and n 5 give 14 - max(3, 9) = 5. With first 2 and n 100003 they give 100004 - 3 = 100001,
  // which is refused as Corrupt.
  if (last - std::max(recordsInFile, first - 1) > kMaxRecordsBeyondEnd) {
    return Status::Corrupt("count far beyond the end of " + PathText(file));
  }
  // Even an empty read has opened, and so possibly created, the file.
  if (n == 0) return f.Close();
  // Zero-filled first, so records past the end, and the missing tail of a partial last record,
  // read as zero bytes.
  RecordBytes zero{};
  out->assign(static_cast<std::size_t>(n), zero);
  const Offset start = RecordOffset(first);
  // When the first record lies wholly past the end, nothing is read.
  if (start < size) {
    const std::size_t want = static_cast<std::size_t>(
        std::min<Offset>(size - start, n * static_cast<Offset>(kRecordSize)));
    std::size_t got = 0;
    s = f.ReadAt(start, out->front().data(), want, &got);
    if (!s.ok()) {
      out->clear();
      return s;
    }
  }
  return f.Close();
}

Status ReadRecord(const std::filesystem::path& file, long long n, RecordBytes* out) {
  // Zeroed first so that a failed read leaves no stale bytes; n itself is checked by ReadRecords.
  out->fill(0);
  std::vector<RecordBytes> records;
  Status s = ReadRecords(file, n, 1, &records);
  if (!s.ok()) return s;
  *out = records.front();
  return Status::Ok();
}

Status ReadFileBytes(const std::filesystem::path& file, std::string* out) {
  out->clear();
  OpenFile f;
  Offset size = 0;
  Status s = f.OpenToRead(file, &size);
  if (!s.ok()) return s;
  out->resize(static_cast<std::size_t>(size));
  std::size_t got = 0;
  if (size > 0) {
    s = f.ReadAt(0, out->data(), out->size(), &got);
    if (!s.ok()) {
      out->clear();
      return s;
    }
  }
  // Trims to what was read, so a file that shrank after it was measured gives only its real bytes.
  out->resize(got);
  return f.Close();
}

std::string_view RecordImage::Record(long long n) const {
  static const char kZeros[kRecordSize] = {};
  // Out-of-range numbers get a shared block of zeros rather than an empty view, so callers can
  // always read kRecordSize bytes.
  if (n < 1 || n > records_) return std::string_view(kZeros, kRecordSize);
  return std::string_view(bytes_.get() + RecordOffset(n), kRecordSize);
}

Status ReadRecordImage(const std::filesystem::path& file, RecordImage* image) {
  // Emptied first, so that any failure leaves an image with no records.
  image->bytes_.reset();
  image->records_ = 0;
  OpenFile f;
  Offset size = 0;
  Status s = f.OpenToRead(file, &size);
  if (!s.ok()) return s;
  const Offset records = RecordsIn(size);
  // Rounded up to whole records: 421 bytes give 3 records and a 630-byte buffer, whose bytes 421
  // to 629 are zeroed below.
  const std::size_t capacity = static_cast<std::size_t>(records) * kRecordSize;
  // The buffer starts uninitialized; the memset after the read zeroes everything past got.
  std::unique_ptr<char[]> bytes = std::make_unique_for_overwrite<char[]>(capacity);
  std::size_t got = 0;
  if (size > 0) {
    s = f.ReadAt(0, bytes.get(), static_cast<std::size_t>(size), &got);
    if (!s.ok()) return s;
  }
  // A file that shrank while it was read keeps only what was read.
  std::memset(bytes.get() + got, 0, capacity - got);
  image->bytes_ = std::move(bytes);
  // Taken from the bytes actually read, not from the measured size.
  image->records_ = static_cast<long long>((got + kRecordSize - 1) / kRecordSize);
  return f.Close();
}

Status WriteRecord(const std::filesystem::path& file, long long n, const RecordBytes& record) {
  // Unlike UpdateInPlace, record 1 is accepted here; the count is not touched.
  return WriteRecordsAt(file, n, {record}, nullptr);
}

Status WriteCount(const std::filesystem::path& file, RecordKind kind, long long count) {
  RecordBytes r = MakeCountRecord(kind, count);
  return WriteRecordsAt(file, 1, {}, &r);
}

// The bound keeps the first new position, currentCount + 2, within kMaxRecordNumber;
// WriteRecordsAt checks that the rest fits. A count of 4 with 2 records writes positions 6 and 7,
// then count 6.
Status Append(const std::filesystem::path& file, RecordKind kind, long long currentCount,
              const std::vector<RecordBytes>& records) {
  if (currentCount < 0 || currentCount > kMaxRecordNumber - 2) {
    return Status::InvalidArgument("bad record count for " + PathText(file));
  }
  RecordBytes count = MakeCountRecord(kind, currentCount + static_cast<long long>(records.size()));
  return WriteRecordsAt(file, currentCount + 2, records, &count);
}

Status Rewrite(const std::filesystem::path& file, RecordKind kind,
               const std::vector<RecordBytes>& records) {
  if (static_cast<long long>(records.size()) > kMaxRecordNumber - 1) {
    return Status::InvalidArgument("record position out of range in " + PathText(file));
  }
  Status s = RefuseFolder(file);
  if (!s.ok()) return s;
  // The old bytes past the new last record stay as they are.
  const std::string_view data = BytesOf(records);
  // With 10 old records plus the count (2310 bytes) and 3 new records, end is 840 and the 1470
  // bytes from offset 840 are kept as the tail.
  const Offset end = static_cast<Offset>(kRecordSize + data.size());
  std::string tail;
  OpenFile old;
  Offset size = 0;
  s = old.OpenToRead(file, &size);
  if (s.ok() && size > end) {
    tail.resize(static_cast<std::size_t>(size - end));
    std::size_t got = 0;
    s = old.ReadAt(end, tail.data(), tail.size(), &got);
    tail.resize(got);
  }
  // Also returns a failure of OpenToRead, not only of the tail read.
  if (!s.ok()) return s;
  // The reading stream is closed before the writer replaces the file.
  old.Close();
  const RecordBytes count = MakeCountRecord(kind, static_cast<long long>(records.size()));
  AtomicFileWriter writer;
  writer.Open(file);
  // Count record, data records and old tail, in that order, form the new file; Commit's status is
  // the result.
  writer.Append(BytesOf(count));
  writer.Append(data);
  writer.Append(tail);
  return writer.Commit();
}

Status UpdateInPlace(const std::filesystem::path& file, long long n, const RecordBytes& record) {
  // Record 1 is the count record, so it is refused before anything is opened.
  if (n < 2) return Status::InvalidArgument("record 1 is the count record of " + PathText(file));
  return WriteRecordsAt(file, n, {record}, nullptr);
}

Status UpdateInPlace(const std::filesystem::path& file, const std::vector<RecordUpdate>& updates,
                     std::size_t* written) {
  if (written != nullptr) *written = 0;
  // Every entry is checked before the file is opened, so a bad entry late in the list leaves no
  // earlier record written.
  for (const RecordUpdate& u : updates) {
    if (u.n < 2 || !ValidPosition(u.n)) {
      return Status::InvalidArgument("bad record number for an update of " + PathText(file));
    }
  }
  // An empty list opens nothing, so no file is created.
  if (updates.empty()) return Status::Ok();
  Status s = RefuseFolder(file);
  if (!s.ok()) return s;
  WritableFile f;
  s = f.Open(file, WriteMode::kUpdate);
  if (!s.ok()) return s;
  // Records at consecutive positions go out in one write.
  std::string run;
  for (std::size_t k = 0; k < updates.size();) {
    std::size_t end = k + 1;
    while (end < updates.size() && updates[end].n == updates[end - 1].n + 1) ++end;
    run.resize((end - k) * kRecordSize);
    for (std::size_t j = k; j < end; ++j) {
      std::memcpy(run.data() + (j - k) * kRecordSize, updates[j].record.data(), kRecordSize);
    }
    s = f.WriteAt(static_cast<std::uint64_t>(RecordOffset(updates[k].n)), run);
    // From here the run may be in the file, even when its write fails: part
    // of it may have gone out.
    if (written != nullptr) *written = end;
    if (!s.ok()) return s;
    k = end;
  }
  s = f.Sync();
  if (!s.ok()) return s;
  return f.Close();
}

Status RemoveRecordFile(const std::filesystem::path& file) { return RemoveFile(file); }

}  // namespace rgm
