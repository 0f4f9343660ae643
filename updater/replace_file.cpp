/*
 * Installs new program bytes through the atomic writer and clears the temporary files that an
 * interrupted install leaves. ReplaceFileAtomically only chooses the writer's options, and
 * RemoveLeftoverReplacements finds leftovers by the name pattern of those temporary files.
 */
#include "updater/replace_file.h"

#include <string>
#include <system_error>
#include <vector>

#include "base/atomic_file.h"
#include "base/file_ops.h"
#include "base/paths.h"

namespace rgm {
namespace fs = std::filesystem;

Status ReplaceFileAtomically(const fs::path& target, std::string_view bytes) {
  AtomicWriteOptions options;
  options.temporary = AtomicWriteOptions::Temporary::kUnique;
  // The default is rwxr-xr-x, kept when no regular file is in place.
  options.permissions = fs::perms::owner_read | fs::perms::owner_write | fs::perms::owner_exec |
                        fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                        fs::perms::others_exec;
  // Once renamed, the new program is installed.
  options.reportFolderSyncFailure = false;
  std::error_code ec;
  // fs::status follows links and reports failure through ec, so a missing target keeps the default
  // bits and a link to a program lends its target's bits.
  fs::file_status existing = fs::status(target, ec);
  if (!ec && fs::is_regular_file(existing))
    options.permissions = existing.permissions() & fs::perms::mask;
  return WriteFileAtomically(target, bytes, options);
}

int RemoveLeftoverReplacements(const fs::path& target) {
  // Example: for "/opt/rgm" the prefix is ".rgm.nouveau-", and ".rgm.nouveau-a1b2c3d4" (13 + 8
  // characters) matches.
  const std::string prefix = "." + PathText(target.filename()) + ".nouveau-";
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  fs::directory_iterator entries(folder, ec);
  if (ec) return 0;
  // Paths are gathered first and removed after the listing, so removals do not disturb the
  // directory iteration.
  std::vector<fs::path> leftovers;
  for (; entries != fs::directory_iterator(); entries.increment(ec)) {
    if (ec) break;
    const std::string name = PathText(entries->path().filename());
    if (name.size() != prefix.size() + 8 || name.compare(0, prefix.size(), prefix) != 0) continue;
    bool random = true;
    for (char c : std::string_view(name).substr(prefix.size())) {
      random = random && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'));
    }
    std::error_code typeError;
    // symlink_status does not follow links, so a link named like a leftover is itself removed
    // while a real folder of that name is kept.
    if (!random || entries->symlink_status(typeError).type() == fs::file_type::directory) continue;
    leftovers.push_back(entries->path());
  }
  int removed = 0;
  for (const fs::path& leftover : leftovers) {
    bool gone = false;
    if (RemoveFile(leftover, &gone).ok() && gone) ++removed;
  }
  return removed;
}

}  // namespace rgm
