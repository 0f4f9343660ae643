/*
 * Reads a public key and a four-line detached signature, both base64 text with comment lines, and
 * checks them with libsodium's crypto_sign. VerifyDetachedSignature checks in a fixed order: the
 * key, line layout, algorithm tag, key id, the signature over the file or its hash, the global
 * signature over the trusted comment, then the file name in that comment. The first failing step
 * decides the verdict.
 */
#include "updater/signature_check.h"

#include <sodium.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace rgm {
namespace {

constexpr std::string_view kUntrustedPrefix = "untrusted comment: ";
constexpr std::string_view kTrustedPrefix = "trusted comment: ";
// A decoded key or signature starts with a 2-byte algorithm tag and an 8-byte key id; a key then
// holds 32 key bytes (42 in all), a signature 64 bytes (74 in all).
constexpr size_t kAlgorithmSize = 2;
constexpr size_t kKeyIdSize = 8;
constexpr size_t kSignatureSize = crypto_sign_BYTES;
constexpr size_t kPublicKeySize = crypto_sign_PUBLICKEYBYTES;
constexpr size_t kHashSize = crypto_generichash_BYTES_MAX;

bool SodiumReady() {
  // sodium_init runs once, on the first call; a function-local static is initialized only once
  // even under concurrent calls.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

std::string_view Trim(std::string_view s) {
  constexpr std::string_view kSpace = " \t\r\n";
  size_t begin = s.find_first_not_of(kSpace);
  if (begin == std::string_view::npos) return {};
  size_t end = s.find_last_not_of(kSpace);
  return s.substr(begin, end - begin + 1);
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  while (!lines.empty() && Trim(lines.back()).empty()) lines.pop_back();
  return lines;
}

std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text, size_t size) {
  std::vector<std::uint8_t> bytes(size);
  size_t decoded = 0;
  const char* end = nullptr;
  // The buffer holds exactly `size` bytes and every character must be consumed, so shorter or
  // longer text is refused.
  if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &decoded,
                        &end, sodium_base64_VARIANT_ORIGINAL) != 0) {
    return std::nullopt;
  }
  if (decoded != size || end != text.data() + text.size()) return std::nullopt;
  return bytes;
}

bool Verify(const std::uint8_t* signature, const std::uint8_t* message, size_t size,
            const SignaturePublicKey& key) {
  return crypto_sign_verify_detached(signature, message, size, key.key.data()) == 0;
}

}  // namespace

// Fields are separated by tabs; the first one starting with "file:" gives the rest of that field,
// e.g. "ts:1\tfile:up.bin" gives "up.bin", pointing into the argument itself.
std::optional<std::string_view> TrustedCommentFileName(std::string_view trustedComment) {
  constexpr std::string_view kFileField = "file:";
  while (true) {
    size_t tab = trustedComment.find('\t');
    std::string_view field = trustedComment.substr(0, tab);
    if (field.substr(0, kFileField.size()) == kFileField) return field.substr(kFileField.size());
    if (tab == std::string_view::npos) return std::nullopt;
    trustedComment.remove_prefix(tab + 1);
  }
}

bool ParseSignaturePublicKey(std::string_view text, SignaturePublicKey* key) {
  std::vector<std::string_view> lines = SplitLines(Trim(text));
  // One optional "untrusted comment: " line may precede the base64 line; any other number of lines
  // is refused.
  if (lines.size() == 2 && lines[0].substr(0, kUntrustedPrefix.size()) == kUntrustedPrefix) {
    lines.erase(lines.begin());
  }
  if (lines.size() != 1) return false;
  auto bytes = DecodeBase64(Trim(lines[0]), kAlgorithmSize + kKeyIdSize + kPublicKeySize);
  // Only the "Ed" tag is accepted for keys, and `key` is written only after the checks, so a
  // failed read leaves it untouched.
  if (!bytes || (*bytes)[0] != 'E' || (*bytes)[1] != 'd') return false;
  std::copy_n(bytes->begin() + kAlgorithmSize, kKeyIdSize, key->keyId.begin());
  std::copy_n(bytes->begin() + kAlgorithmSize + kKeyIdSize, kPublicKeySize, key->key.begin());
  return true;
}

SignatureVerdict VerifyDetachedSignature(std::string_view publicKeyText,
                                         std::string_view signatureText, std::string_view fileBytes,
                                         std::string_view fileName) {
  SignaturePublicKey key;
  if (!SodiumReady() || !ParseSignaturePublicKey(publicKeyText, &key)) {
    return SignatureVerdict::kBadPublicKey;
  }
  if (Trim(signatureText).empty()) return SignatureVerdict::kMissing;

  std::vector<std::string_view> lines = SplitLines(signatureText);
  // The lines are untrusted comment, signature, trusted comment and global signature; the two
  // base64 lines are decoded without trimming.
  if (lines.size() != 4 || lines[0].substr(0, kUntrustedPrefix.size()) != kUntrustedPrefix ||
      lines[2].substr(0, kTrustedPrefix.size()) != kTrustedPrefix) {
    return SignatureVerdict::kMalformed;
  }
  auto signature = DecodeBase64(lines[1], kAlgorithmSize + kKeyIdSize + kSignatureSize);
  auto globalSignature = DecodeBase64(lines[3], kSignatureSize);
  if (!signature || !globalSignature) return SignatureVerdict::kMalformed;
  const std::uint8_t* algorithm = signature->data();
  // The "ED" tag means the file's crypto_generichash digest was signed, "Ed" the file bytes
  // themselves.
  const bool prehashed = algorithm[0] == 'E' && algorithm[1] == 'D';
  const bool legacy = algorithm[0] == 'E' && algorithm[1] == 'd';
  if (!prehashed && !legacy) return SignatureVerdict::kMalformed;
  // The key id is compared before any verification, so a signature from another key is reported as
  // kOtherKey, not as a wrong signature.
  if (!std::equal(key.keyId.begin(), key.keyId.end(), signature->begin() + kAlgorithmSize)) {
    return SignatureVerdict::kOtherKey;
  }

  const std::uint8_t* fileSignature = signature->data() + kAlgorithmSize + kKeyIdSize;
  bool fileOk = false;
  if (prehashed) {
    std::array<std::uint8_t, kHashSize> hash{};
    crypto_generichash(hash.data(), hash.size(),
                       reinterpret_cast<const unsigned char*>(fileBytes.data()), fileBytes.size(),
                       nullptr, 0);
    fileOk = Verify(fileSignature, hash.data(), hash.size(), key);
  } else {
    fileOk = Verify(fileSignature, reinterpret_cast<const std::uint8_t*>(fileBytes.data()),
                    fileBytes.size(), key);
  }
  if (!fileOk) return SignatureVerdict::kWrongSignature;

  // The global signature covers the 64 file-signature bytes followed by the trusted comment, tying
  // that comment to this file signature.
  std::string_view trustedComment = lines[2].substr(kTrustedPrefix.size());
  std::vector<std::uint8_t> signedComment(fileSignature, fileSignature + kSignatureSize);
  signedComment.insert(signedComment.end(), trustedComment.begin(), trustedComment.end());
  if (!Verify(globalSignature->data(), signedComment.data(), signedComment.size(), key)) {
    return SignatureVerdict::kWrongTrustedComment;
  }
  std::optional<std::string_view> signedName = TrustedCommentFileName(trustedComment);
  // The name must match exactly; a comment without a "file:" field fails here even though both
  // signatures are valid.
  if (!signedName || *signedName != fileName) return SignatureVerdict::kWrongFileName;
  return SignatureVerdict::kValid;
}

}  // namespace rgm
