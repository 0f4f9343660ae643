#include "updater/replace_file.h"

#include <cstdio>
#include <random>
#include <string>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace rgm {
namespace fs = std::filesystem;
namespace {

std::string RandomLetters() {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device device;
  std::string letters;
  for (int i = 0; i < 8; ++i) letters += kLetters[device() % (sizeof(kLetters) - 1)];
  return letters;
}

void SyncFolder([[maybe_unused]] const fs::path& folder) {
#ifndef _WIN32
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
#endif
}

Status WriteNewFile(const fs::path& path, std::string_view bytes, bool* created) {
#ifdef _WIN32
  std::FILE* file = _wfopen(path.c_str(), L"wbx");
#else
  std::FILE* file = std::fopen(path.c_str(), "wbx");
#endif
  if (file == nullptr) return Status::IoError("cannot create " + path.string());
  *created = true;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  ok = std::fflush(file) == 0 && ok;
#ifndef _WIN32
  ok = ::fsync(::fileno(file)) == 0 && ok;
#endif
  ok = std::fclose(file) == 0 && ok;
  if (!ok) return Status::IoError("cannot write " + path.string());
  return Status::Ok();
}

}  // namespace

Status ReplaceFileAtomically(const fs::path& target, std::string_view bytes) {
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::error_code ec;
  fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::owner_exec |
                   fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                   fs::perms::others_exec;
  fs::file_status existing = fs::status(target, ec);
  if (!ec && fs::is_regular_file(existing)) mode = existing.permissions() & fs::perms::mask;

  fs::path temporary;
  bool created = false;
  Status status;
  for (int attempt = 0; attempt < 8 && !created; ++attempt) {
    temporary = folder / ("." + target.filename().string() + ".nouveau-" + RandomLetters());
    status = WriteNewFile(temporary, bytes, &created);
  }
  if (!created) return status;
  if (status.ok()) {
    fs::permissions(temporary, mode, fs::perm_options::replace, ec);
    if (ec) status = Status::IoError("cannot set permissions: " + ec.message());
  }
  if (status.ok()) {
    fs::rename(temporary, target, ec);
    if (ec) status = Status::IoError("cannot rename over " + target.string() + ": " + ec.message());
  }
  if (!status.ok()) {
    fs::remove(temporary, ec);
    return status;
  }
  SyncFolder(folder);
  return Status::Ok();
}

}  // namespace rgm
