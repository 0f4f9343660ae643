/*
 * Makes test keys and signatures by running the minisign command through std::system, with paths
 * in single quotes and all output discarded, and each call's success read from its exit status. It
 * also gives binary file helpers and a temporary folder that deletes itself.
 */
#include "updater/tests/signing_kit.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace rgm::testing {
namespace fs = std::filesystem;
namespace {

// Single quotes make spaces and most shell characters in the path literal.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

}  // namespace

SigningKey MakeSigningKey(const fs::path& folder) {
  fs::create_directories(folder);
  SigningKey key;
  key.secretKeyFile = folder / "test.key";
  fs::path publicFile = folder / "test.pub";
  // -G generates a pair, -f overwrites existing files and -W skips the password; standard input
  // from /dev/null keeps minisign from waiting on a prompt.
  std::string command = "minisign -G -f -W -p " + Quoted(publicFile) + " -s " +
                        Quoted(key.secretKeyFile) + " >/dev/null 2>&1 </dev/null";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("minisign -G failed");
  key.publicKeyText = ReadBytes(publicFile);
  std::istringstream lines(key.publicKeyText);
  // Read twice: the first line is the untrusted comment and the second is the key line.
  std::getline(lines, key.publicKeyLine);
  std::getline(lines, key.publicKeyLine);
  return key;
}

bool SignFile(const SigningKey& key, const fs::path& file, bool legacy,
              const fs::path& signatureFile, const std::string& trustedComment) {
  std::string command = "minisign -S " + std::string(legacy ? "-l " : "") + "-s " +
                        Quoted(key.secretKeyFile) + " -m " + Quoted(file);
  // Without -x, minisign writes beside the file with ".minisig" appended.
  if (!signatureFile.empty()) command += " -x " + Quoted(signatureFile);
  if (!trustedComment.empty()) command += " -t " + Quoted(trustedComment);
  command += " >/dev/null 2>&1 </dev/null";
  return std::system(command.c_str()) == 0;
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Reads the whole file as binary; a file that cannot be opened gives an empty string.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TempFolder::TempFolder() {
  std::random_device device;
  // Two random numbers in the name make a clash between runs unlikely.
  path_ = fs::temp_directory_path() /
          ("rgm-updater-" + std::to_string(device()) + "-" + std::to_string(device()));
  fs::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing when removal fails.
  fs::remove_all(path_, ec);
}

}  // namespace rgm::testing
