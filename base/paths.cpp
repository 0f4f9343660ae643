#include "base/paths.h"

#include <algorithm>
#include <cstring>

#ifdef _WIN32
#include "base/win_files.h"
#endif

namespace rgm {

std::filesystem::path PathFromUtf8(std::string_view utf8) {
  std::u8string text(utf8.size(), u8'\0');
  std::transform(utf8.begin(), utf8.end(), text.begin(),
                 [](char c) { return static_cast<char8_t>(c); });
  return std::filesystem::path(text);
}

std::string PathText(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::FILE* OpenStdioFile(const std::filesystem::path& path, const char* mode) {
#ifdef _WIN32
  // Binary modes go through CreateFileW, shared as a POSIX file is
  // (base/win_files.h); a text mode keeps the C library's own opening.
  win::OpenWay way;
  if (std::strchr(mode, 'b') != nullptr && win::OpenWayOfMode(mode, &way)) {
    return win::OpenFile(path, way);
  }
  std::wstring wideMode(mode, mode + std::strlen(mode));
  return _wfopen(path.c_str(), wideMode.c_str());
#else
  return std::fopen(path.c_str(), mode);
#endif
}

}  // namespace rgm
