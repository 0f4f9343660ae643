// Throwaway minisign keys and signatures for the updater's tests, made with
// the real minisign tool in a temporary folder.
#pragma once

#include <filesystem>
#include <string>

namespace rgm::testing {

// A fresh key pair without password in `folder` (created when missing).
struct SigningKey {
  std::filesystem::path secretKeyFile;
  std::string publicKeyText;  // the whole public key file
  std::string publicKeyLine;  // its "RWQ..." line
};
SigningKey MakeSigningKey(const std::filesystem::path& folder);

// Signs `file` into `file` + ".minisig" (or `signatureFile` when given). A
// legacy signature signs the file itself ("Ed"); otherwise its BLAKE2b hash.
// The trusted comment is minisign's own ("timestamp:...\tfile:<name>...")
// unless `trustedComment` is given. Returns false when minisign failed.
bool SignFile(const SigningKey& key, const std::filesystem::path& file, bool legacy = false,
              const std::filesystem::path& signatureFile = {},
              const std::string& trustedComment = {});

std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);

// A new empty folder under the system's temporary folder; removed (with its
// contents) when the TempFolder goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace rgm::testing
