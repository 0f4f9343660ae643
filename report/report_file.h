// Where a report is saved. The title of a report is a recipe or menu name
// that the user typed, so the file name made from it is made safe first: the
// saved file always lies directly in the chosen folder and is never hidden.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/status.h"

namespace rgm {

// The longest file name ReportFileName gives, in bytes: its temporary file
// (the name with ".tmp" appended) still fits the 255-byte limit of the file
// systems.
inline constexpr std::size_t kReportFileNameMaxBytes = 251;

// The file name of a report: the UTF-8 title followed by `extension` (".rtf",
// or ".pdf" for a report saved as PDF; at most 4 bytes), where
// - each character that a file name cannot hold on Linux or Windows is
//   replaced by "_": "/", "\", the control characters (below U+0020 and
//   U+007F), '<', '>', ':', '"', '|', '?', '*', and every byte of a malformed
//   UTF-8 sequence;
// - each dot at the start of the title is replaced by "_" (no hidden file, no
//   "." or ".."); an empty title becomes "_";
// - the title is cut on a character boundary so that the whole name holds
//   at most kReportFileNameMaxBytes bytes.
// "Tarte" gives "Tarte.rtf", "../x" gives "__x.rtf".
std::string ReportFileName(std::string_view title, std::string_view extension = ".rtf");

// Writes `rtf` (or the bytes of another format) as folder /
// ReportFileName(title, extension), replacing a file of that name, through a temporary file renamed
// over it (a failed save leaves an earlier file as it was). `*written` receives the path. A failure
// returns the IoError of the write.
Status SaveReport(const std::filesystem::path& folder, std::string_view title, std::string_view rtf,
                  std::filesystem::path* written, std::string_view extension = ".rtf");

}  // namespace rgm
