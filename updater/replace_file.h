// Replaces an installed program by new bytes so that a crash at any moment
// leaves either the old program or the new one, never a part of one.
#pragma once

#include <filesystem>
#include <string_view>

#include "base/status.h"

namespace rgm {

// Writes `bytes` to a new temporary file beside `target` (same folder, name
// "." + target name + ".nouveau-" + random letters), flushes it to disk,
// gives it the permission bits of `target` (or, when there is no target,
// read and write for the owner and read and execute for everyone), and
// renames it over `target` in one step. On any failure the temporary file is
// removed, `target` is left exactly as it was, and an IoError tells what
// failed. Written by the atomic writer of base/atomic_file.h.
Status ReplaceFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// Removes what a replacement interrupted by the end of the process leaves
// beside `target`: files (or links) named "." + target name + ".nouveau-" + 8
// lower-case letters or digits. Nothing else is touched; a folder of that
// name stays. Returns how many were removed.
int RemoveLeftoverReplacements(const std::filesystem::path& target);

}  // namespace rgm
