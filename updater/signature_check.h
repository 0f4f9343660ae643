// Checks a downloaded program against its detached signature before anything
// installs it. Signatures are Ed25519 signatures in the minisign format:
//
//   public key:  ["untrusted comment: ..." line]
//                base64("Ed" | key id (8 bytes) | public key (32 bytes))
//   signature:   "untrusted comment: ..." line
//                base64(algorithm (2 bytes) | key id (8 bytes) | signature (64))
//                "trusted comment: <text>" line
//                base64(global signature (64 bytes))
//
// The algorithm "ED" signs the BLAKE2b-512 hash of the file (what minisign
// writes by default), "Ed" the file itself. The global signature signs the
// 64 signature bytes followed by the trusted comment text, so the comment
// cannot be changed without notice. Lines end with "\n" or "\r\n".
//
// minisign writes the trusted comment as TAB-separated fields
// ("timestamp:<seconds>\tfile:<name>\thashed"); the "file:" field names the
// file that was signed, so a signature of one published file cannot vouch
// for another one served under its name.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rgm {

struct SignaturePublicKey {
  std::array<std::uint8_t, 8> keyId{};
  std::array<std::uint8_t, 32> key{};
};

enum class SignatureVerdict {
  kValid,
  kBadPublicKey,         // the program's own public key is missing or unreadable
  kMissing,              // no signature text at all
  kMalformed,            // the signature text is not a readable signature
  kOtherKey,             // signed with a key other than the program's
  kWrongSignature,       // the file is not the one that was signed
  kWrongTrustedComment,  // the trusted comment was changed after signing
  kWrongFileName,        // the trusted comment names another file, or none
};

// Reads a public key: either the bare base64 line ("RWQ...") or the whole
// key file (comment line, then the base64 line). Surrounding white space is
// ignored. Returns false when the text holds no Ed25519 minisign key.
bool ParseSignaturePublicKey(std::string_view text, SignaturePublicKey* key);

// The value of the "file:" field of a trusted comment: the text after the
// first field that starts with "file:", up to the next TAB or the end.
// Nothing when no field starts with "file:".
std::optional<std::string_view> TrustedCommentFileName(std::string_view trustedComment);

// Checks that `signatureText` is a valid signature of `fileBytes` by
// `publicKeyText` (read with ParseSignaturePublicKey), including the key id
// and the global signature over the trusted comment, and that the trusted
// comment's "file:" field is exactly `fileName` (the name under which the
// file is published, e.g. "Ragouminette"). An empty signature text gives
// kMissing. The file name is judged last, once the comment is known to be
// the signer's.
SignatureVerdict VerifyDetachedSignature(std::string_view publicKeyText,
                                         std::string_view signatureText, std::string_view fileBytes,
                                         std::string_view fileName);

}  // namespace rgm
