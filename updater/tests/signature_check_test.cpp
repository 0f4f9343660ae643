/*
 * Tests VerifyDetachedSignature against signatures made by the real minisign tool. A fixture
 * creates a fresh key and a small binary program in a temporary folder. Each test signs that
 * program in hashed or legacy form, damages one part and expects a distinct SignatureVerdict for
 * it. Beyond bytes and signature, the verdict also depends on the signed trusted comment naming
 * the expected file in a "file:" field. TrustedCommentFileName, which reads that field, is tested
 * on its own.
 */
#include "updater/signature_check.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "updater/tests/signing_kit.h"

namespace rgm {
namespace {

using testing::ReadBytes;
using testing::SigningKey;
using testing::TempFolder;
using testing::WriteBytes;

// The file name that signatures must carry; SetUp writes the program under it, so minisign's
// default trusted comment names it.
constexpr std::string_view kName = "Ragouminette";

class SignatureCheckTest : public ::testing::Test {
 protected:
  // The key and the program file must exist before any test signs, hence both are made here.
  void SetUp() override {
    key_ = testing::MakeSigningKey(folder_.path() / "key");
    file_ = folder_.path() / std::string(kName);
    WriteBytes(file_, program_);
  }

  // Returns the signature file's text; a failed minisign run marks the test failed, and the read
  // then gives whatever the file holds, empty if it was never written.
  std::string Sign(bool legacy) {
    auto signature = folder_.path() / (legacy ? "legacy.minisig" : "hashed.minisig");
    EXPECT_TRUE(testing::SignFile(key_, file_, legacy, signature));
    return ReadBytes(signature);
  }

  // A signature of the same bytes made under another file name, or with a
  // trusted comment of the signer's choosing.
  std::string SignAs(const std::string& name, const std::string& trustedComment = {}) {
    // Writes the same bytes under `name`, so minisign's default trusted comment names that file
    // while the signed content still matches the fixture's program.
    auto copy = folder_.path() / "copies" / name;
    std::filesystem::create_directories(copy.parent_path());
    WriteBytes(copy, program_);
    auto signature = folder_.path() / "copy.minisig";
    EXPECT_TRUE(testing::SignFile(key_, copy, false, signature, trustedComment));
    return ReadBytes(signature);
  }

  TempFolder folder_;
  SigningKey key_;
  std::filesystem::path file_;
  // Binary content with a leading 0x7f and control bytes; the explicit length keeps the bytes that
  // follow the embedded NUL.
  std::string program_ = std::string(
      "\x7f"
      "ELF program bytes\0\1\2",
      22);
};

TEST_F(SignatureCheckTest, AcceptsHashedAndLegacySignaturesWithEitherKeyForm) {
  std::string hashed = Sign(false);
  std::string legacy = Sign(true);
  // Both the whole public key file and its key line alone must be accepted.
  for (const std::string& publicKey : {key_.publicKeyText, key_.publicKeyLine}) {
    EXPECT_EQ(VerifyDetachedSignature(publicKey, hashed, program_, kName),
              SignatureVerdict::kValid);
    EXPECT_EQ(VerifyDetachedSignature(publicKey, legacy, program_, kName),
              SignatureVerdict::kValid);
  }
  // The same signature with CRLF line ends must still verify.
  std::string crlf;
  for (char c : hashed) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(VerifyDetachedSignature(key_.publicKeyLine, crlf, program_, kName),
            SignatureVerdict::kValid);
}

TEST_F(SignatureCheckTest, RefusesAChangedFile) {
  std::string hashed = Sign(false);
  std::string legacy = Sign(true);
  std::string tampered = program_;
  // A one-bit change must fail both signature forms, and so must a single appended byte.
  tampered[5] ^= 0x01;
  EXPECT_EQ(VerifyDetachedSignature(key_.publicKeyLine, hashed, tampered, kName),
            SignatureVerdict::kWrongSignature);
  EXPECT_EQ(VerifyDetachedSignature(key_.publicKeyLine, legacy, tampered, kName),
            SignatureVerdict::kWrongSignature);
  EXPECT_EQ(VerifyDetachedSignature(key_.publicKeyLine, hashed, program_ + "x", kName),
            SignatureVerdict::kWrongSignature);
}

TEST_F(SignatureCheckTest, RefusesAChangedTrustedComment) {
  std::string hashed = Sign(false);
  // Inserts a character right after the "trusted comment: " prefix, so the file signature still
  // holds and only the comment check can fail.
  size_t at = hashed.find("\ntrusted comment: ") + std::string("\ntrusted comment: ").size();
  hashed.insert(at, "x");
  EXPECT_EQ(VerifyDetachedSignature(key_.publicKeyLine, hashed, program_, kName),
            SignatureVerdict::kWrongTrustedComment);
}

TEST_F(SignatureCheckTest, RefusesASignatureThatNamesAnotherFileOrNone) {
  // The name is compared exactly, so another name or an added suffix gives kWrongFileName.
  EXPECT_EQ(VerifyDetachedSignature(key_.publicKeyLine, Sign(false), program_, "Updoria"),
            SignatureVerdict::kWrongFileName);
  EXPECT_EQ(VerifyDetachedSignature(key_.publicKeyLine, Sign(false), program_, "Ragouminette.exe"),
            SignatureVerdict::kWrongFileName);
  // Default comments naming another file, a suffixed name or a lowercase name, then two custom
  // comments: one with no file field, and one where "file:" follows other text instead of starting
  // the comment.
  const std::string cases[] = {
      SignAs("Updoria"),
      SignAs("Ragouminette.exe"),
      SignAs("ragouminette"),
      SignAs("Ragouminette", "version 2.2.0 de Ragouminette"),
      SignAs("Ragouminette", "note:file:Ragouminette"),
  };
  for (const std::string& signature : cases) {
    EXPECT_EQ(VerifyDetachedSignature(key_.publicKeyLine, signature, program_, kName),
              SignatureVerdict::kWrongFileName)
        << signature;
  }
  // A custom trusted comment is accepted when it is a "file:" field with the exact name.
  EXPECT_EQ(VerifyDetachedSignature(key_.publicKeyLine, SignAs("Ragouminette", "file:Ragouminette"),
                                    program_, kName),
            SignatureVerdict::kValid);
}

// The lowercase "file:" field is found only at the start of the comment or right after a tab. Its
// value runs to the next tab or the end, spaces included, may be empty, and the first such field
// wins.
TEST(TrustedCommentFileNameTest, ReadsTheFileFieldUpToItsTab) {
  const std::pair<std::string_view, std::optional<std::string_view>> cases[] = {
      {"timestamp:1797143896\tfile:Ragouminette\thashed", "Ragouminette"},
      {"timestamp:1797143896\tfile:Ragou minette", "Ragou minette"},
      {"file:", ""},
      {"file:a\tfile:b", "a"},
      {"timestamp:1\tFile:Ragouminette", std::nullopt},
      {"version file:Ragouminette", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [comment, name] : cases)
    EXPECT_EQ(TrustedCommentFileName(comment), name) << comment;
}

TEST_F(SignatureCheckTest, RefusesASignatureOfAnotherKey) {
  SigningKey other = testing::MakeSigningKey(folder_.path() / "other");
  std::string hashed = Sign(false);
  EXPECT_EQ(VerifyDetachedSignature(other.publicKeyLine, hashed, program_, kName),
            SignatureVerdict::kOtherKey);
  // The other key with the signer's key id: the id matches, the key does not.
  SignaturePublicKey mine;
  SignaturePublicKey theirs;
  ASSERT_TRUE(ParseSignaturePublicKey(key_.publicKeyLine, &mine));
  ASSERT_TRUE(ParseSignaturePublicKey(other.publicKeyLine, &theirs));
  // Hand-built key blob: the two-byte marker "Ed", the signer's eight-byte key id and the other
  // key's 32 bytes, so the verifier finds a matching id but the wrong key.
  std::string forged = "Ed";
  forged.append(reinterpret_cast<const char*>(mine.keyId.data()), 8);
  forged.append(reinterpret_cast<const char*>(theirs.key.data()), 32);
  static const char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string encoded;
  // Standard base64, three input bytes to four characters, with '=' for missing bytes; the 42-byte
  // blob is a multiple of three, so no padding appears.
  for (size_t i = 0; i < forged.size(); i += 3) {
    unsigned v = static_cast<unsigned char>(forged[i]) << 16;
    if (i + 1 < forged.size()) v |= static_cast<unsigned char>(forged[i + 1]) << 8;
    if (i + 2 < forged.size()) v |= static_cast<unsigned char>(forged[i + 2]);
    encoded += kAlphabet[(v >> 18) & 63];
    encoded += kAlphabet[(v >> 12) & 63];
    encoded += i + 1 < forged.size() ? kAlphabet[(v >> 6) & 63] : '=';
    encoded += i + 2 < forged.size() ? kAlphabet[v & 63] : '=';
  }
  // Because the key id matches, the verdict comes from the signature check, giving kWrongSignature
  // instead of kOtherKey.
  EXPECT_EQ(VerifyDetachedSignature(encoded, hashed, program_, kName),
            SignatureVerdict::kWrongSignature);
}

TEST_F(SignatureCheckTest, RefusesMissingAndMalformedSignatures) {
  std::string hashed = Sign(false);
  // Start of the base64 signature line, just after the untrusted comment line.
  size_t line2 = hashed.find('\n') + 1;
  std::string badAlgorithm = hashed;
  badAlgorithm[line2 + 1] = 'X';  // "RUQ..." -> "RXQ...": the algorithm bytes change
  // The "Trusted" case shows that the "trusted comment: " prefix is matched with its exact case.
  const std::string cases[] = {
      "",
      "   \n",
      "not a signature",
      hashed.substr(0, hashed.rfind('\n', hashed.size() - 2)),  // no global signature
      hashed.substr(line2),                                     // no untrusted comment
      std::string(hashed).replace(line2, 4, "!!!!"),            // not base64
      std::string(hashed).erase(line2 + 10, 4),                 // short signature
      std::string(hashed).replace(hashed.find("\ntrusted comment: ") + 1, 7, "Trusted"),
      badAlgorithm,
  };
  // Empty or blank text counts as a missing signature, while every other damaged form counts as
  // malformed.
  EXPECT_EQ(VerifyDetachedSignature(key_.publicKeyLine, cases[0], program_, kName),
            SignatureVerdict::kMissing);
  EXPECT_EQ(VerifyDetachedSignature(key_.publicKeyLine, cases[1], program_, kName),
            SignatureVerdict::kMissing);
  for (size_t i = 2; i < std::size(cases); ++i) {
    EXPECT_EQ(VerifyDetachedSignature(key_.publicKeyLine, cases[i], program_, kName),
              SignatureVerdict::kMalformed)
        << "case " << i << ":\n"
        << cases[i];
  }
}

// An empty key, a bare prefix, a truncated key line and text of several lines each give
// kBadPublicKey, even with a valid signature.
TEST_F(SignatureCheckTest, RefusesEverythingWithoutAUsablePublicKey) {
  std::string hashed = Sign(false);
  for (const std::string& publicKey : {std::string(), std::string("RWQ"),
                                       key_.publicKeyLine.substr(0, 20), std::string("x\ny\nz")}) {
    EXPECT_EQ(VerifyDetachedSignature(publicKey, hashed, program_, kName),
              SignatureVerdict::kBadPublicKey)
        << publicKey;
  }
}

}  // namespace
}  // namespace rgm
