/*
 * Keeps a journal file in the data folder holding what an edit is about to overwrite, so the
 * record files can be put back if the edit fails or stops partway. BeginEditJournal reads the
 * files named by the plan and writes the journal atomically: a magic line, one entry per record
 * file (a flag character, a 20-digit size, a newline and the bytes), then a checksum line.
 * EndEditJournal removes the journal after success. RollBackEditJournal parses it through
 * ParseJournal and PutBack and removes it only once every file is back. RunJournaledEdit calls
 * these in the order begin, edit, then end or roll back.
 */
#include "catalogue/edit_journal.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "base/atomic_file.h"
#include "base/file_ops.h"
#include "base/paths.h"
#include "catalogue/record_file.h"
#include "catalogue/record_format.h"

namespace rgm {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kJournalName = "Modification en cours.qzj";
constexpr std::string_view kMagicV1 = "RGMJ1\n";  // without a checksum: read, never written
constexpr std::string_view kMagicV2 = "RGMJ2\n";  // three record files
constexpr std::string_view kMagic = "RGMJ3\n";    // four record files
// Up to this many records of one file are read one by one into a journal;
// more are taken from one read of the whole file.
constexpr std::size_t kRecordsReadOneByOne = 16;
constexpr std::string_view kChecksumTag = "\nMIX64X4 ";      // written
constexpr std::string_view kFnvChecksumTag = "\nFNV1A64 ";  // read
constexpr std::size_t kChecksumDigits = 16;
constexpr std::size_t kSizeDigits = 20;
constexpr std::size_t kFiles = 4;
// A journal's entries follow this order, and the record kind of entry k is taken as
// static_cast<RecordKind>(k).
constexpr std::array<std::string_view, kFiles> kFileNames = {
    RecordFileName(RecordKind::kIngredient), RecordFileName(RecordKind::kRecipeLine),
    RecordFileName(RecordKind::kMenuLine), RecordFileName(RecordKind::kSellingPrice)};

fs::path RecordPath(const fs::path& dataFolder, std::size_t k) {
  return dataFolder / PathFromUtf8(kFileNames[k]);
}

// symlink_status makes a dangling link count as existing, and the error_code overload makes a
// failed check read as absent instead of throwing.
bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// Exactly 20 zero-padded decimal digits, enough for any 64-bit value; for example, 37 becomes
// 00000000000000000037.
std::string SizeField(std::uint64_t size) {
  char digits[kSizeDigits + 1];
  std::snprintf(digits, sizeof digits, "%020llu", static_cast<unsigned long long>(size));
  return std::string(digits, kSizeDigits);
}

// A journal of the three-file layouts says '2' for the selling prices.
struct JournalFiles {
  // ParseJournal overwrites only the entries it reads, and PutBack skips every file whose flag is
  // '2'.
  std::array<char, kFiles> flag = {'2', '2', '2', '2'};
  std::array<std::string_view, kFiles> bytes;
};

// The field must be exactly 20 decimal digits; a sign, a space or any other character fails.
bool ReadNumber(std::string_view text, std::size_t at, std::uint64_t* value) {
  if (text.size() < at + kSizeDigits) return false;
  *value = 0;
  for (std::size_t i = 0; i < kSizeDigits; ++i) {
    char c = text[at + i];
    if (c < '0' || c > '9') return false;
    *value = *value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return true;
}

// The count and the records of a '3' entry.
bool ParseRecords(std::string_view bytes, long long* count, std::vector<RecordUpdate>* records) {
  // A '3' entry is a 20-digit record count followed by pairs of a 20-digit record number and a
  // whole record. A number below 2, or a pair cut short, marks the entry as damaged.
  std::uint64_t value = 0;
  if (!ReadNumber(bytes, 0, &value) || value > static_cast<std::uint64_t>(kMaxRecordNumber))
    return false;
  *count = static_cast<long long>(value);
  std::size_t at = kSizeDigits;
  while (at < bytes.size()) {
    if (!ReadNumber(bytes, at, &value) || value < 2 ||
        bytes.size() - at < kSizeDigits + kRecordSize)
      return false;
    RecordUpdate update{static_cast<long long>(value), {}};
    std::copy_n(bytes.data() + at + kSizeDigits, kRecordSize, update.record.begin());
    records->push_back(update);
    at += kSizeDigits + kRecordSize;
  }
  return true;
}

std::uint64_t FnvHash(std::string_view bytes) {
  std::uint64_t h = 14695981039346656037ull;
  for (char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

// One mixing step: xor the word in, multiply, then fold the high bits down with a shift.
std::uint64_t Mixed(std::uint64_t h, std::uint64_t word) {
  h ^= word;
  h *= 0x9E3779B97F4A7C15ull;
  return h ^ (h >> 29);
}

// A 64-bit hash taken 8 bytes at a time in four independent lanes (a journal
// can hold whole record files: the byte-serial FNV-1a of earlier journals
// took longer than writing them). Words are read little-endian.
std::uint64_t LaneHash(std::string_view bytes) {
  std::uint64_t lanes[4] = {0x243F6A8885A308D3ull, 0x13198A2E03707344ull,
                            0xA4093822299F31D0ull, 0x082EFA98EC4E6C89ull};
  const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  auto word = [&](std::size_t at) {
    std::uint64_t w = 0;
    // Assembling the bytes from the highest index down gives the same value whatever the host's
    // byte order.
    for (int b = 7; b >= 0; --b) w = (w << 8) | p[at + static_cast<std::size_t>(b)];
    return w;
  };
  std::size_t i = 0;
  // Each 32-byte block feeds one word to each lane, and the fewer than 32 bytes left go into lane
  // 0 one at a time. For 70 bytes, that is two blocks and then 6 tail bytes.
  for (; i + 32 <= n; i += 32) {
    for (std::size_t j = 0; j < 4; ++j) lanes[j] = Mixed(lanes[j], word(i + 8 * j));
  }
  for (; i < n; ++i) lanes[0] = (lanes[0] ^ p[i]) * 1099511628211ull;
  // The length is mixed in before the lanes, so it takes part in the result.
  std::uint64_t h = Mixed(0x452821E638D01377ull, n);
  for (std::uint64_t lane : lanes) h = Mixed(h, lane);
  return h;
}

// Always 16 lowercase hex digits. fnv selects the byte-serial hash, which ParseJournal needs for
// the older tag.
std::string ChecksumOf(std::string_view bytes, bool fnv = false) {
  const std::uint64_t h = fnv ? FnvHash(bytes) : LaneHash(bytes);
  char digits[kChecksumDigits + 1];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(h));
  return std::string(digits, kChecksumDigits);
}

bool ParseJournal(std::string_view journal, JournalFiles* files) {
  const std::string_view magic = journal.substr(0, kMagic.size());
  // Only the current magic has four entries; the two older layouts have three.
  const std::size_t entries = magic == kMagic ? kFiles : 3;
  if (magic == kMagic || magic == kMagicV2) {
    // The checksum line closes the journal: a journal cut short or changed
    // does not read as one.
    const std::size_t trailer = kChecksumTag.size() + kChecksumDigits;
    if (journal.size() < kMagic.size() + trailer) return false;
    // The checksum covers every byte before the trailer, the magic line included. The tag, not the
    // magic, picks the hash, so an RGMJ2 journal may carry either tag.
    const std::string_view body = journal.substr(0, journal.size() - trailer);
    const std::string_view tag = journal.substr(body.size(), kChecksumTag.size());
    if ((tag != kChecksumTag && tag != kFnvChecksumTag) ||
        journal.substr(body.size() + kChecksumTag.size()) !=
            ChecksumOf(body, tag == kFnvChecksumTag)) {
      return false;
    }
    journal = body;
  } else if (journal.substr(0, kMagicV1.size()) != kMagicV1) {
    return false;
  }
  std::size_t at = kMagic.size();
  for (std::size_t k = 0; k < entries; ++k) {
    // Each entry header takes 22 bytes: a flag, 20 size digits and a newline. A whole file of 1234
    // bytes gives 1, then 00000000000000001234 and a newline, then its bytes.
    if (journal.size() < at + 2 + kSizeDigits) return false;
    char flag = journal[at];
    if (flag < '0' || flag > '3' || journal[at + 1 + kSizeDigits] != '\n') return false;
    std::uint64_t size = 0;
    if (!ReadNumber(journal, at + 1, &size)) return false;
    at += 2 + kSizeDigits;
    // A size running past the end fails, and flags '0' and '2' must carry no bytes.
    if (size > journal.size() - at || ((flag == '0' || flag == '2') && size != 0)) return false;
    files->flag[k] = flag;
    files->bytes[k] = journal.substr(at, size);
    at += size;
  }
  // Any bytes left after the last entry mark the journal as damaged.
  return at == journal.size();
}

// Whether the file already holds the count and the records (nothing to put back).
bool HoldsRecords(const fs::path& file, RecordKind kind, long long count,
                  const std::vector<RecordUpdate>& records) {
  long long current = 0;
  // Lets a repeated put-back skip a file whose count and journaled records already match. Any
  // failed read counts as not matching, so the records are written again.
  if (!Exists(file) || !ReadCount(file, kind, &current).ok() || current != count) return false;
  for (const RecordUpdate& u : records) {
    RecordBytes record{};
    if (!ReadRecord(file, u.n, &record).ok() || record != u.record) return false;
  }
  return true;
}

}  // namespace

fs::path EditJournalPath(const fs::path& dataFolder) {
  return dataFolder / PathFromUtf8(kJournalName);
}

bool EditJournalExists(const fs::path& dataFolder) { return Exists(EditJournalPath(dataFolder)); }

Status BeginEditJournal(const fs::path& dataFolder, const EditJournalPlan& plan,
                        std::string* written) {
  // A journal already present belongs to an edit not put back yet, and writing a new one would
  // replace it.
  if (EditJournalExists(dataFolder)) {
    return Status::IoError("an earlier edit is not put back yet: " +
                           PathText(EditJournalPath(dataFolder)));
  }
  // An edit that leaves the selling prices alone writes the three-file
  // layout, which every version reads.
  const bool prices = plan.keep[3] != EditJournalPlan::Keep::kNothing;
  const std::size_t entries = prices ? kFiles : 3;
  std::string journal(prices ? kMagic : kMagicV2);
  Status s;
  // Flags: '2' for a file the plan leaves alone, '0' for a file that does not exist (removed on
  // put back), '1' for a whole copy, and '3' for a count with chosen records. The loop stops at
  // the first failure.
  for (std::size_t k = 0; k < entries && s.ok(); ++k) {
    fs::path file = RecordPath(dataFolder, k);
    const EditJournalPlan::Keep keep = plan.keep[k];
    if (keep == EditJournalPlan::Keep::kNothing) {
      journal += "2" + SizeField(0) + "\n";
      continue;
    }
    if (!Exists(file)) {
      journal += "0" + SizeField(0) + "\n";
      continue;
    }
    std::string bytes;
    char flag = '1';
    if (keep == EditJournalPlan::Keep::kWhole) {
      s = ReadFileBytes(file, &bytes);
    } else {
      flag = '3';
      long long count = 0;
      s = ReadCount(file, static_cast<RecordKind>(k), &count);
      bytes = SizeField(static_cast<std::uint64_t>(count));
      // Many records (a price list) are taken from one read of the file.
      RecordImage image;
      const bool whole = plan.records[k].size() > kRecordsReadOneByOne;
      if (whole && s.ok()) s = ReadRecordImage(file, &image);
      for (long long n : plan.records[k]) {
        RecordBytes record{};
        // A record number outside the image, or any record when the whole file was not read, falls
        // back to reading that one record.
        if (whole && s.ok() && n >= 1 && n <= image.records()) {
          const std::string_view r = image.Record(n);
          std::copy(r.begin(), r.end(), record.begin());
        } else if (s.ok()) {
          s = ReadRecord(file, n, &record);
        }
        // Each record follows its 20-digit number, the layout that ParseRecords reads back.
        bytes += SizeField(static_cast<std::uint64_t>(n));
        bytes.append(record.data(), record.size());
      }
    }
    journal += std::string(1, flag) + SizeField(bytes.size()) + "\n";
    journal += bytes;
  }
  if (!s.ok()) return s;
  // The checksum is taken over all the text so far and appended last, so a journal cut short fails
  // its check.
  journal += std::string(kChecksumTag) + ChecksumOf(journal);
  s = WriteFileAtomically(EditJournalPath(dataFolder), journal);
  // *written receives the journal even when writing it failed.
  if (written != nullptr) *written = journal;
  // No edit has run: a journal left in place by a failure after its rename
  // (the sync of the folder) is only a copy, and would refuse the next edit.
  if (!s.ok()) RemoveFile(EditJournalPath(dataFolder));
  return s;
}

Status EndEditJournal(const fs::path& dataFolder) {
  // Syncing the folder after the removal makes the journal's absence itself durable.
  Status s = RemoveFile(EditJournalPath(dataFolder));
  return s.ok() ? SyncFolder(dataFolder) : s;
}

Status SetAsideEditJournal(const fs::path& dataFolder, const fs::path& copy) {
  // The journal is removed only after its copy is written; when the copy fails, the journal stays
  // in place.
  Status s = CopyFileAtomically(EditJournalPath(dataFolder), copy);
  return s.ok() ? EndEditJournal(dataFolder) : s;
}

namespace {

// Puts the record files back as `journal` holds them, each synced.
Status PutBack(const fs::path& dataFolder, std::string_view journal, const fs::path& path) {
  // Every entry, records included, is parsed before any file is touched, so a damaged journal
  // changes nothing.
  JournalFiles files;
  if (!ParseJournal(journal, &files)) return Status::Corrupt("damaged edit journal: " + PathText(path));
  std::array<long long, kFiles> counts{};
  std::array<std::vector<RecordUpdate>, kFiles> records;
  for (std::size_t k = 0; k < kFiles; ++k) {
    if (files.flag[k] == '3' && !ParseRecords(files.bytes[k], &counts[k], &records[k])) {
      return Status::Corrupt("damaged edit journal: " + PathText(path));
    }
  }
  Status s;
  for (std::size_t k = 0; k < kFiles; ++k) {
    fs::path file = RecordPath(dataFolder, k);
    if (files.flag[k] == '2') continue;
    if (files.flag[k] == '0') {
      bool removed = false;
      s = RemoveFile(file, &removed);
      // The folder is synced only when a file was actually removed.
      if (s.ok() && removed) s = SyncFolder(dataFolder);
    } else if (files.flag[k] == '3') {
      // The records it overwrote lay within the file, which an edit never
      // shortens: a journal that says otherwise is not this file's.
      std::uint64_t end = 0;
      // Record n ends at byte n * kRecordSize, so records 2 and 7 need a file of at least 7 *
      // kRecordSize bytes. A shorter or missing file marks the journal as damaged, while a path
      // that is not a regular file passes this check.
      for (const RecordUpdate& u : records[k])
        end = std::max(end, static_cast<std::uint64_t>(u.n) * kRecordSize);
      std::error_code ec;
      const fs::file_status status = fs::status(file, ec);
      const bool shorter = fs::is_regular_file(status) && fs::file_size(file, ec) < end && !ec;
      if (end > 0 && (!fs::exists(status) || shorter)) {
        return Status::Corrupt("damaged edit journal: " + PathText(path));
      }
      if (!HoldsRecords(file, static_cast<RecordKind>(k), counts[k], records[k])) {
        // The records go back before the count.
        if (!records[k].empty()) s = UpdateInPlace(file, records[k]);
        if (s.ok()) s = WriteCount(file, static_cast<RecordKind>(k), counts[k]);
      }
    } else {
      // A file that already holds its journal bytes is left alone.
      std::string current;
      bool same = Exists(file) && ReadFileBytes(file, &current).ok() && current == files.bytes[k];
      s = same ? Status::Ok() : WriteFileAtomically(file, files.bytes[k]);
    }
    // The first failure stops the put-back and leaves the later files as they are.
    if (!s.ok()) return s;
  }
  return Status::Ok();
}

}  // namespace

// Makes the same checks that PutBack makes before it touches a file, without touching any.
bool IsWholeEditJournal(std::string_view journal) {
  JournalFiles files;
  if (!ParseJournal(journal, &files)) return false;
  for (std::size_t k = 0; k < kFiles; ++k) {
    long long count = 0;
    std::vector<RecordUpdate> records;
    if (files.flag[k] == '3' && !ParseRecords(files.bytes[k], &count, &records)) return false;
  }
  return true;
}

Status PutBackFromJournalBytes(const fs::path& dataFolder, std::string_view journal) {
  return PutBack(dataFolder, journal, EditJournalPath(dataFolder));
}

Status RollBackEditJournal(const fs::path& dataFolder, bool* rolledBack) {
  if (rolledBack != nullptr) *rolledBack = false;
  fs::path path = EditJournalPath(dataFolder);
  // With no journal there is nothing to put back: the result is Ok and *rolledBack stays false.
  if (!Exists(path)) return Status::Ok();
  std::string journal;
  Status s = ReadFileBytes(path, &journal);
  if (s.ok()) s = PutBack(dataFolder, journal, path);
  // The journal is removed only after every file is back, so a failed put-back can be tried again
  // from it.
  if (s.ok()) s = EndEditJournal(dataFolder);
  if (s.ok() && rolledBack != nullptr) *rolledBack = true;
  return s;
}

JournaledEdit RunJournaledEdit(const fs::path& dataFolder, const std::function<Status()>& edit) {
  JournaledEdit outcome;
  // When the journal cannot be begun, the edit never runs and ran stays false.
  outcome.status = BeginEditJournal(dataFolder);
  if (!outcome.status.ok()) return outcome;
  outcome.ran = true;
  outcome.status = edit();
  if (outcome.status.ok()) {
    outcome.status = EndEditJournal(dataFolder);
    if (outcome.status.ok()) return outcome;
  }
  // A failed edit, or a failed removal of the journal after a successful one, is rolled back.
  // status keeps that first failure, and pending is set when the rollback failed too.
  Status undone = RollBackEditJournal(dataFolder);
  outcome.pending = !undone.ok();
  return outcome;
}

}  // namespace rgm
