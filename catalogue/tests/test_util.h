// Helpers shared by the catalogue and backup tests: a temporary folder removed at the
// end of the test, and whole-file byte access.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

namespace rgm::testing {

// A temporary folder, or a folder of the given name inside one, removed with
// its contents at the end of the test.
class TempFolder {
 public:
  explicit TempFolder(std::string_view leafName = {}) {
    std::random_device rd;
    root_ = std::filesystem::temp_directory_path() /
            ("rgm_test_" + std::to_string(rd()) + std::to_string(rd()));
    path_ = leafName.empty() ? root_ : root_ / leafName;
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path root_;
  std::filesystem::path path_;
};

inline std::string FileBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A record of `size` bytes (210 unless told): text placed at the given
// offsets over a fill byte.
struct Field {
  std::size_t offset;
  std::string bytes;
};
inline std::string Record(std::initializer_list<Field> fields, char fill = ' ',
                          std::size_t size = 210) {
  std::string r(size, fill);
  for (const Field& f : fields) r.replace(f.offset, f.bytes.size(), f.bytes);
  return r;
}

// Record 1 with the given count field text, width w, then "v2".
inline std::string CountRecordBytes(const std::string& count, std::size_t w) {
  return Record({{0, count}, {w, "v2"}});
}

}  // namespace rgm::testing
