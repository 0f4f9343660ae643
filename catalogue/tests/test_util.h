// Helpers shared by the catalogue tests: a temporary folder removed at the
// end of the test, and whole-file byte access.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace rgm::testing {

class TempFolder {
 public:
  TempFolder() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("rgm_catalogue_test_" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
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

// A 210-byte record: text placed at the given offsets over a fill byte.
struct Field {
  std::size_t offset;
  std::string bytes;
};
inline std::string Record(std::initializer_list<Field> fields, char fill = ' ') {
  std::string r(210, fill);
  for (const Field& f : fields) r.replace(f.offset, f.bytes.size(), f.bytes);
  return r;
}

// Record 1 with the given count field text, width w, then "v2".
inline std::string CountRecordBytes(const std::string& count, std::size_t w) {
  return Record({{0, count}, {w, "v2"}});
}

}  // namespace rgm::testing
