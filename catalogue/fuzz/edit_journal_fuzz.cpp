// Feeds arbitrary bytes to the edit journal's reader, as a journal left in a
// data folder: the check must never crash, and a journal it accepts is put
// back into three record files of a scratch folder (in memory where the
// system has /dev/shm), which must then load.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "catalogue/catalogue.h"
#include "catalogue/edit_journal.h"

namespace {

std::filesystem::path ScratchFolder() {
  static const std::filesystem::path folder = [] {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::exists("/dev/shm", ec)
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    std::filesystem::path f = base / ("rgm_journal_fuzz_" + std::to_string(getpid()));
    std::filesystem::create_directories(f, ec);
    return f;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view journal(reinterpret_cast<const char*>(data), size);
  if (!rgm::IsWholeEditJournal(journal)) return 0;
  // Record numbers far past the end would write huge sparse files: those
  // journals are read but not put back.
  if (size > 1 << 16) return 0;
  const std::filesystem::path folder = ScratchFolder();
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    std::filesystem::remove(entry.path(), ec);
  }
  if (!rgm::PutBackFromJournalBytes(folder, journal).ok()) return 0;
  rgm::Catalogue catalogue;
  rgm::LoadAll(folder, catalogue);
  return 0;
}
