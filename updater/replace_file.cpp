#include "updater/replace_file.h"

#include <system_error>

#include "base/atomic_file.h"

namespace rgm {
namespace fs = std::filesystem;

Status ReplaceFileAtomically(const fs::path& target, std::string_view bytes) {
  AtomicWriteOptions options;
  options.temporary = AtomicWriteOptions::Temporary::kUnique;
  options.permissions = fs::perms::owner_read | fs::perms::owner_write | fs::perms::owner_exec |
                        fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                        fs::perms::others_exec;
  // Once renamed, the new program is installed.
  options.reportFolderSyncFailure = false;
  std::error_code ec;
  fs::file_status existing = fs::status(target, ec);
  if (!ec && fs::is_regular_file(existing))
    options.permissions = existing.permissions() & fs::perms::mask;
  return WriteFileAtomically(target, bytes, options);
}

}  // namespace rgm
