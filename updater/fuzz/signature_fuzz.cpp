// Feeds arbitrary bytes to the public-key reader and to the signature check,
// which read untrusted text before anything is verified, and to the reader
// of the trusted comment's file name. The input is cut at
// its first two 0xFF bytes into key text, signature text and file bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "updater/signature_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rgm;
  std::string_view input(reinterpret_cast<const char*>(data), size);

  SignaturePublicKey key;
  ParseSignaturePublicKey(input, &key);

  std::size_t first = input.find('\xFF');
  std::string_view keyText = input.substr(0, first);
  std::string_view rest =
      first == std::string_view::npos ? std::string_view() : input.substr(first + 1);
  std::size_t second = rest.find('\xFF');
  std::string_view signatureText = rest.substr(0, second);
  std::string_view fileBytes =
      second == std::string_view::npos ? std::string_view() : rest.substr(second + 1);

  bool keyRead = ParseSignaturePublicKey(keyText, &key);
  SignatureVerdict verdict =
      VerifyDetachedSignature(keyText, signatureText, fileBytes, "Ragouminette");
  std::optional<std::string_view> name = TrustedCommentFileName(input);
  if (name && (name->find('\t') != std::string_view::npos || name->data() < input.data() ||
               name->data() + name->size() > input.data() + size)) {
    std::abort();
  }
  if (!keyRead && verdict != SignatureVerdict::kBadPublicKey) std::abort();
  return 0;
}
