#include "catalogue/edit_journal.h"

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
constexpr std::string_view kMagic = "RGMJ1\n";
constexpr std::size_t kSizeDigits = 20;
constexpr std::array<std::string_view, 3> kFileNames = {kIngredientsFileName, kRecipesFileName,
                                                        kMenusFileName};

fs::path RecordPath(const fs::path& dataFolder, std::size_t k) {
  return dataFolder / PathFromUtf8(kFileNames[k]);
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

std::string SizeField(std::uint64_t size) {
  char digits[kSizeDigits + 1];
  std::snprintf(digits, sizeof digits, "%020llu", static_cast<unsigned long long>(size));
  return std::string(digits, kSizeDigits);
}

struct JournalFiles {
  std::array<bool, 3> present{};
  std::array<std::string_view, 3> bytes;
};

bool ParseJournal(std::string_view journal, JournalFiles* files) {
  if (journal.substr(0, kMagic.size()) != kMagic) return false;
  std::size_t at = kMagic.size();
  for (std::size_t k = 0; k < 3; ++k) {
    if (journal.size() < at + 2 + kSizeDigits) return false;
    char flag = journal[at];
    if ((flag != '0' && flag != '1') || journal[at + 1 + kSizeDigits] != '\n') return false;
    std::uint64_t size = 0;
    for (std::size_t i = 0; i < kSizeDigits; ++i) {
      char c = journal[at + 1 + i];
      if (c < '0' || c > '9') return false;
      size = size * 10 + static_cast<std::uint64_t>(c - '0');
    }
    at += 2 + kSizeDigits;
    if (size > journal.size() - at || (flag == '0' && size != 0)) return false;
    files->present[k] = flag == '1';
    files->bytes[k] = journal.substr(at, size);
    at += size;
  }
  return at == journal.size();
}

}  // namespace

fs::path EditJournalPath(const fs::path& dataFolder) {
  return dataFolder / PathFromUtf8(kJournalName);
}

bool EditJournalExists(const fs::path& dataFolder) { return Exists(EditJournalPath(dataFolder)); }

Status BeginEditJournal(const fs::path& dataFolder) {
  if (EditJournalExists(dataFolder)) {
    return Status::IoError("an earlier edit is not put back yet: " +
                           PathText(EditJournalPath(dataFolder)));
  }
  AtomicFileWriter writer;
  Status s = writer.Open(EditJournalPath(dataFolder));
  if (s.ok()) s = writer.Append(kMagic);
  for (std::size_t k = 0; k < 3 && s.ok(); ++k) {
    fs::path file = RecordPath(dataFolder, k);
    if (!Exists(file)) {
      s = writer.Append("0" + SizeField(0) + "\n");
      continue;
    }
    std::string bytes;
    s = ReadFileBytes(file, &bytes);
    if (s.ok()) s = writer.Append("1" + SizeField(bytes.size()) + "\n");
    if (s.ok()) s = writer.Append(bytes);
  }
  if (!s.ok()) {
    writer.Abort();
    return s;
  }
  return writer.Commit();
}

Status EndEditJournal(const fs::path& dataFolder) {
  return RemoveFile(EditJournalPath(dataFolder));
}

Status RollBackEditJournal(const fs::path& dataFolder, bool* rolledBack) {
  if (rolledBack != nullptr) *rolledBack = false;
  fs::path path = EditJournalPath(dataFolder);
  if (!Exists(path)) return Status::Ok();
  std::string journal;
  Status s = ReadFileBytes(path, &journal);
  if (!s.ok()) return s;
  JournalFiles files;
  if (!ParseJournal(journal, &files)) {
    s = RemoveFile(path);
    return s.ok() ? Status::Corrupt("not an edit journal: " + PathText(path)) : s;
  }
  for (std::size_t k = 0; k < 3; ++k) {
    fs::path file = RecordPath(dataFolder, k);
    if (!files.present[k]) {
      s = RemoveFile(file);
    } else {
      // A file that already holds its journal bytes is left alone.
      std::string current;
      bool same = Exists(file) && ReadFileBytes(file, &current).ok() && current == files.bytes[k];
      s = same ? Status::Ok() : WriteFileAtomically(file, files.bytes[k]);
    }
    if (!s.ok()) return s;
  }
  s = RemoveFile(path);
  if (s.ok() && rolledBack != nullptr) *rolledBack = true;
  return s;
}

JournaledEdit RunJournaledEdit(const fs::path& dataFolder, const std::function<Status()>& edit) {
  JournaledEdit outcome;
  outcome.status = BeginEditJournal(dataFolder);
  if (!outcome.status.ok()) return outcome;
  outcome.ran = true;
  outcome.status = edit();
  if (outcome.status.ok()) {
    outcome.status = EndEditJournal(dataFolder);
    if (outcome.status.ok()) return outcome;
  }
  Status undone = RollBackEditJournal(dataFolder);
  outcome.pending = !undone.ok();
  return outcome;
}

}  // namespace rgm
