/*
 * Turns a system error number or std::error_code into an IoError message of the form "<what>
 * <path>: <text>". The text is left off when there is no error.
 */
#include "base/errno_status.h"

#include <cerrno>
#include <cstring>

#include "base/paths.h"

namespace rgm {

std::string ErrnoText(int error) {
  if (error == 0) return std::string();
  return std::generic_category().message(error);
}

namespace {

Status Describe(std::string_view what, const std::filesystem::path& path, const std::string& text) {
  std::string message(what);
  message += ' ';
  message += PathText(path);
  // Error 0 yields empty text, so the message ends after the path.
  if (!text.empty()) message += ": " + text;
  return Status::IoError(std::move(message));
}

}  // namespace

Status ErrnoStatus(int error, std::string_view what, const std::filesystem::path& path) {
  return Describe(what, path, ErrnoText(error));
}

Status ErrnoStatus(const std::error_code& error, std::string_view what,
                   const std::filesystem::path& path) {
  // A false (zero) error_code adds no text.
  return Describe(what, path, error ? error.message() : std::string());
}

Status NotFoundStatus(const std::filesystem::path& path) {
  // The message is that of ENOENT, carried over into a NotFound status.
  return Status::NotFound(ErrnoStatus(ENOENT, "missing", path).message());
}

}  // namespace rgm
