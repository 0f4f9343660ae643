// A stand-in for the main program in the updater's tests: when started it
// writes "lance <version>" into "lance.txt" beside itself and ends.
#include <filesystem>
#include <fstream>

int main() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return 1;
  std::ofstream out(self.parent_path() / "lance.txt", std::ios::app);
  out << "lance " << RGM_STANDIN_VERSION << "\n";
  return out ? 0 : 1;
}
