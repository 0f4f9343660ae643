// Checks the version that GetFileInfo reads from a program file:
//   rgm_version_check <file> <expected FileVersion>
// Prints the record and exits with 0 when FileVersion is the expected text.
#include <iostream>
#include <string>

#include "fileinfo/file_info.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: rgm_version_check <file> <expected FileVersion>\n";
    return 2;
  }
  const rgm::FileInfo info = rgm::GetFileInfo(argv[1], rgm::FileSizePattern::kUpdateProgram);
  std::string dump = rgm::FileInfoDump(info);
  for (std::size_t at = dump.find("\r\n"); at != std::string::npos; at = dump.find("\r\n", at)) {
    dump.erase(at, 1);
  }
  std::cout << dump << "\n";
  if (!info.ExistFile || info.FileVersion != argv[2]) {
    std::cerr << "FileVersion is \"" << info.FileVersion << "\", expected \"" << argv[2] << "\"\n";
    return 1;
  }
  return 0;
}
