// The one way a failed system call becomes a Status: an IoError whose message
// says what failed, on which path, and the system's text of the error, such as
// "cannot write /data/Ingredients.qz1: No space left on device".
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "base/status.h"

namespace rgm {

// The system's text of errno value `error` ("" for 0).
std::string ErrnoText(int error);

// IoError "<what> <path>: <text of error>"; with error 0 the message ends
// after the path.
Status ErrnoStatus(int error, std::string_view what, const std::filesystem::path& path);

// The same for an error reported by std::filesystem (on Windows its value is
// a system error code, not an errno value, so its own message is used).
Status ErrnoStatus(const std::error_code& error, std::string_view what,
                   const std::filesystem::path& path);

// NotFound "missing <path>: <text of ENOENT>": the file or folder is not there.
Status NotFoundStatus(const std::filesystem::path& path);

}  // namespace rgm
