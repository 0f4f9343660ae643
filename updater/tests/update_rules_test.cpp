/*
 * Tests the update rules, which read no files and no network: French size and progress texts, the
 * fixed messages, version parsing, the download verdict with its refusal reasons, and the
 * text-order comparison used for diagnostics.
 */
#include "updater/update_rules.h"

#include <gtest/gtest.h>

namespace rgm::update {
namespace {

TEST(FormatSizeTest, ThreeSignificantDigitsCutWithFrenchUnits) {
  // Below 1000 the count is shown in bytes. Above that it is divided by 1024 per unit and cut, not
  // rounded, to three significant digits with a comma: 1000 is 0.976 Ko, shown "0,97"; 2047 is
  // 1.999, shown "1,99"; 1023999 is 999.99, shown "999". A negative size shows as zero.
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "0 octets"},
      {999, "999 octets"},
      {1000, "0,97 Ko"},
      {1024, "1,00 Ko"},
      {1536, "1,50 Ko"},
      {2047, "1,99 Ko"},
      {10240, "10,0 Ko"},
      {102400, "100 Ko"},
      {1023999, "999 Ko"},
      {1048576, "1,00 Mo"},
      {10485760, "10,0 Mo"},
      {1073741824, "1,00 Go"},
      {1099511627776LL * 2, "2,00 To"},
      {-5, "0 octets"},
  };
  for (const auto& [size, text] : cases) EXPECT_EQ(FormatSize(size), text) << size;
}

// 2 of 3 is 66.7 %, rounded to 67, while the sizes themselves are cut.
TEST(ProgressForTest, KnownLengthShowsValueAndPercent) {
  ProgressDisplay half = ProgressFor(1024, 2048);
  EXPECT_EQ(half.maximum, 2048);
  EXPECT_EQ(half.value, 1024);
  EXPECT_EQ(half.text, "1,00 Ko / 2,00 Ko (50 %)");
  EXPECT_EQ(ProgressFor(2, 3).text, "2 octets / 3 octets (67 %)");
  ProgressDisplay done = ProgressFor(2048, 2048);
  EXPECT_EQ(done.value, done.maximum);
  EXPECT_EQ(done.text, "2,00 Ko / 2,00 Ko (100 %)");
}

// A length that is zero, negative or below what arrived gives maximum and value 0 and only the
// received count: 5000 / 1024 is 4.88 Ko.
TEST(ProgressForTest, UnknownOrPassedLengthGivesABusyBarAndTheBytesReceived) {
  for (auto [received, announced] :
       {std::pair<std::int64_t, std::int32_t>{5000, 0}, {5000, 4000}, {5000, -1}}) {
    ProgressDisplay display = ProgressFor(received, announced);
    EXPECT_EQ(display.maximum, 0);
    EXPECT_EQ(display.value, 0);
    EXPECT_EQ(display.text, "4,88 Ko reçus");
  }
}

TEST(UpdateTextsTest, CarryCodesVersionsAndReasons) {
  EXPECT_EQ(FailureText(404, "Not Found"),
            "Mise à Jour Intérompue\r\nerreur 404: Not Found\r\nMise à Jour Annulée\r\n"
            "Le Site n'est pas Accéssible Actuellement.\r\nRéessayez Ultérieurement...");
  EXPECT_EQ(UpToDateText("2.1.0"),
            "Vous Disposez de la Dernière Version de Ragouminette\r\nRagouminette Version "
            "\r\n2.1.0");
  EXPECT_EQ(RefusedText("raison"),
            "Mise à Jour Intérompue\r\nraison\r\nMise à Jour Annulée\r\n"
            "Votre Version de Ragouminette n'a pas été Modifiée.");
  // Every failing verdict must have a non-empty reason; kValid is left out because it has none.
  for (SignatureVerdict verdict :
       {SignatureVerdict::kBadPublicKey, SignatureVerdict::kMissing, SignatureVerdict::kMalformed,
        SignatureVerdict::kOtherKey, SignatureVerdict::kWrongSignature,
        SignatureVerdict::kWrongTrustedComment, SignatureVerdict::kWrongFileName}) {
    EXPECT_FALSE(SignatureFailureReason(verdict).empty());
  }
}

// Up to four dot-separated numbers, each at most 65535, with spaces trimmed at the ends only;
// missing parts are zero. Empty parts, a fifth part, any other character, a carriage return
// included, and overflow are all rejected.
TEST(ParseVersionTextTest, ReadsUpToFourNumbersOfAVersionBlock) {
  EXPECT_EQ(ParseVersionText("2.1.0"), (VersionNumbers{2, 1, 0, 0}));
  EXPECT_EQ(ParseVersionText(" 2.10.3.65535 "), (VersionNumbers{2, 10, 3, 65535}));
  EXPECT_EQ(ParseVersionText("7"), (VersionNumbers{7, 0, 0, 0}));
  for (std::string_view bad : {"", " ", "2.", ".2", "2..1", "2.1.0.0.0", "2.1-beta", "v2.1",
                               "2.65536", "2,1", "99999999999999999999", "2.1.0\r"}) {
    EXPECT_EQ(ParseVersionText(bad), std::nullopt) << bad;
  }
}

TEST(JudgeDownloadTest, OnlyAHigherVersionOfTheProductIsNewer) {
  struct Case {
    std::string_view installed, product, downloaded;
    DownloadVerdict verdict;
  };
  // The product name must match exactly, case included, before any version is read. An empty or
  // unreadable installed version makes any readable download newer, and "2.1" equals "2.1.0"
  // because missing parts count as zero.
  const Case cases[] = {
      {"2.1.0", "Ragouminette", "2.1.1", DownloadVerdict::kNewer},
      {"2.9.0", "Ragouminette", "2.10.0", DownloadVerdict::kNewer},
      {"", "Ragouminette", "1.0.0", DownloadVerdict::kNewer},        // nothing installed
      {"abimée", "Ragouminette", "1.0.0", DownloadVerdict::kNewer},  // unreadable installed
      {"2.1.0", "Ragouminette", "2.1.0", DownloadVerdict::kSame},
      {"2.1.0", "Ragouminette", "2.1", DownloadVerdict::kSame},
      {"2.1.0", "Ragouminette", "2.0.9", DownloadVerdict::kOlder},
      {"2.10.0", "Ragouminette", "2.9.0", DownloadVerdict::kOlder},
      {"2.1.0", "Updoria", "9.1.0", DownloadVerdict::kOtherProduct},
      {"2.1.0", "ragouminette", "9.1.0", DownloadVerdict::kOtherProduct},
      {"2.1.0", "", "9.1.0", DownloadVerdict::kOtherProduct},
      {"", "Updoria", "9.1.0", DownloadVerdict::kOtherProduct},
      {"2.1.0", "Ragouminette", "", DownloadVerdict::kNoVersion},
      {"2.1.0", "Ragouminette", "9.1.0 finale", DownloadVerdict::kNoVersion},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JudgeDownload(c.installed, c.product, c.downloaded), c.verdict)
        << c.installed << " / " << c.product << " " << c.downloaded;
  }
}

// Only the older, other-product and no-version verdicts carry a reason; kNewer gives an empty
// text.
TEST(JudgeDownloadTest, RefusalsNameWhatWasFound) {
  EXPECT_EQ(DownloadRefusalReason(DownloadVerdict::kOlder, "2.1.0", "Ragouminette", "2.0.9"),
            "La version proposée (2.0.9) est plus ancienne que la version installée (2.1.0) : "
            "elle n'est pas installée.");
  EXPECT_EQ(DownloadRefusalReason(DownloadVerdict::kOtherProduct, "2.1.0", "Updoria", "9.1.0"),
            "Le fichier téléchargé n'est pas le programme Ragouminette mais « Updoria ».");
  EXPECT_EQ(DownloadRefusalReason(DownloadVerdict::kOtherProduct, "2.1.0", "", "9.1.0"),
            "Le fichier téléchargé n'est pas le programme Ragouminette (il ne porte aucun nom "
            "de produit).");
  EXPECT_EQ(DownloadRefusalReason(DownloadVerdict::kNoVersion, "2.1.0", "Ragouminette", ""),
            "Le fichier téléchargé ne porte pas de numéro de version lisible.");
  EXPECT_EQ(DownloadRefusalReason(DownloadVerdict::kNewer, "2.1.0", "Ragouminette", "2.2.0"), "");
}

// A plain character comparison: "2.10.0" sorts before "2.9.0" since '1' < '9'. An empty download
// is never newer, and anything is newer than an empty install.
TEST(DiagnosticVerdictTest, ComparesByCharacterCodes) {
  EXPECT_EQ(DiagnosticVerdict("2.1.0", "2.2.0"), kAvailableVerdict);
  EXPECT_EQ(DiagnosticVerdict("2.1.0", "2.1.0"), kNotAvailableVerdict);
  EXPECT_EQ(DiagnosticVerdict("2.10.0", "2.9.0"), kAvailableVerdict);  // text order, not numbers
  EXPECT_EQ(DiagnosticVerdict("2.1.0", ""), kNotAvailableVerdict);
  EXPECT_EQ(DiagnosticVerdict("", "1"), kAvailableVerdict);
}

}  // namespace
}  // namespace rgm::update
