/*
 * Builds the updater's French texts and makes its version decisions. Message builders cover
 * up-to-date, network failure and refusal, and each signature or download verdict has its reason.
 * A strict parser of dotted versions feeds JudgeDownload, which compares the downloaded program
 * with the installed one. FormatSize supplies the size texts that ProgressFor puts together for a
 * download in progress.
 */
#include "updater/update_rules.h"

#include <cmath>

namespace rgm::update {

// The version follows the last CRLF, on a line of its own.
std::string UpToDateText(std::string_view version) {
  std::string text =
      "Vous Disposez de la Dernière Version de Ragouminette\r\nRagouminette Version \r\n";
  text += version;
  return text;
}

// The code and message are inserted as given between the fixed opening and closing lines.
std::string FailureText(std::int32_t code, std::string_view message) {
  std::string text = "Mise à Jour Intérompue\r\nerreur ";
  text += std::to_string(code);
  text += ": ";
  text += message;
  text +=
      "\r\nMise à Jour Annulée\r\nLe Site n'est pas Accéssible Actuellement.\r\n"
      "Réessayez Ultérieurement...";
  return text;
}

std::string RefusedText(std::string_view reason) {
  std::string text = "Mise à Jour Intérompue\r\n";
  text += reason;
  text += "\r\nMise à Jour Annulée\r\nVotre Version de Ragouminette n'a pas été Modifiée.";
  return text;
}

// kValid gives an empty view; the text after the switch is reached only for a value outside the
// listed enumerators.
std::string_view SignatureFailureReason(SignatureVerdict verdict) {
  switch (verdict) {
    case SignatureVerdict::kValid:
      return {};
    case SignatureVerdict::kBadPublicKey:
      return "La clé de vérification des mises à jour est absente ou illisible.";
    case SignatureVerdict::kMissing:
      return "La signature de la mise à jour est introuvable sur le site.";
    case SignatureVerdict::kMalformed:
      return "La signature de la mise à jour est illisible.";
    case SignatureVerdict::kOtherKey:
      return "La mise à jour n'est pas signée par l'éditeur de Ragouminette.";
    case SignatureVerdict::kWrongSignature:
      return "La signature ne correspond pas au fichier téléchargé : il a été modifié.";
    case SignatureVerdict::kWrongTrustedComment:
      return "Le commentaire signé de la mise à jour a été modifié.";
    case SignatureVerdict::kWrongFileName:
      return "La signature de la mise à jour désigne un autre fichier que Ragouminette.";
  }
  return "La signature de la mise à jour est invalide.";
}

// Reads digits into up to four parts and checks the range after each digit, so a long digit string
// fails as soon as it passes 65535 instead of wrapping: "2.65536" stops at its fifth digit.
std::optional<VersionNumbers> ParseVersionText(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  VersionNumbers numbers{};
  std::size_t part = 0;
  while (true) {
    // Reached when a fifth part would start, so "2.1.0.0.0" fails here.
    if (part == numbers.size()) return std::nullopt;
    std::size_t digits = 0;
    std::uint32_t value = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
      value = value * 10 + static_cast<std::uint32_t>(text[digits] - '0');
      if (value > 0xFFFF) return std::nullopt;
      ++digits;
    }
    // An empty part, as in "", ".2", "2..1" or the end of "2.", is rejected here.
    if (digits == 0) return std::nullopt;
    numbers[part++] = static_cast<std::uint16_t>(value);
    text.remove_prefix(digits);
    // Success needs the text to end right after a number, with no trailing dot.
    if (text.empty()) return numbers;
    if (text.front() != '.') return std::nullopt;
    text.remove_prefix(1);
  }
}

DownloadVerdict JudgeDownload(std::string_view installedVersion, std::string_view downloadedProduct,
                              std::string_view downloadedVersion) {
  // The product is checked first, so a wrong product is reported even when its version is
  // unreadable.
  if (downloadedProduct != kProductName) return DownloadVerdict::kOtherProduct;
  std::optional<VersionNumbers> downloaded = ParseVersionText(downloadedVersion);
  if (!downloaded) return DownloadVerdict::kNoVersion;
  std::optional<VersionNumbers> installed = ParseVersionText(installedVersion);
  // An unreadable installed version does not block the update: any readable download counts as
  // newer.
  if (!installed || *downloaded > *installed) return DownloadVerdict::kNewer;
  return *downloaded == *installed ? DownloadVerdict::kSame : DownloadVerdict::kOlder;
}

std::string DownloadRefusalReason(DownloadVerdict verdict, std::string_view installedVersion,
                                  std::string_view downloadedProduct,
                                  std::string_view downloadedVersion) {
  std::string reason;
  switch (verdict) {
    case DownloadVerdict::kOlder:
      reason = "La version proposée (";
      reason += downloadedVersion;
      reason += ") est plus ancienne que la version installée (";
      reason += installedVersion;
      reason += ") : elle n'est pas installée.";
      break;
    case DownloadVerdict::kOtherProduct:
      reason = "Le fichier téléchargé n'est pas le programme Ragouminette";
      if (downloadedProduct.empty()) {
        reason += " (il ne porte aucun nom de produit).";
      } else {
        reason += " mais « ";
        reason += downloadedProduct;
        reason += " ».";
      }
      break;
    case DownloadVerdict::kNoVersion:
      reason = "Le fichier téléchargé ne porte pas de numéro de version lisible.";
      break;
    case DownloadVerdict::kNewer:
    case DownloadVerdict::kSame:
      break;
  }
  return reason;
}

// Example: 1536 is 1.5 Ko, below 10 so two decimals, scaled to 150, printed "1,50". Units stop at
// To, so larger sizes keep growing in To.
std::string FormatSize(std::int64_t size) {
  if (size < 0) size = 0;
  if (size < 1000) return std::to_string(size) + " octets";
  static constexpr const char* kUnits[] = {"Ko", "Mo", "Go", "To"};
  long double value = static_cast<long double>(size) / 1024.0L;
  int unit = 0;
  // The unit changes only from 1000, not 1024, so 1023999 bytes stay 999.99 Ko and print "999 Ko".
  while (value >= 1000.0L && unit < 3) {
    value /= 1024.0L;
    ++unit;
  }
  int decimals = value < 10.0L ? 2 : value < 100.0L ? 1 : 0;
  long double scale = decimals == 2 ? 100.0L : decimals == 1 ? 10.0L : 1.0L;
  // Floors rather than rounds; the tiny addition keeps an exact value such as 1.00 from dropping
  // to 0.99 through floating-point error.
  auto scaled = static_cast<std::int64_t>(std::floor(value * scale + 1e-9L));
  std::string digits = std::to_string(scaled);
  std::string text;
  if (decimals == 0) {
    text = digits;
  } else {
    while (static_cast<int>(digits.size()) <= decimals) digits.insert(digits.begin(), '0');
    text =
        digits.substr(0, digits.size() - decimals) + "," + digits.substr(digits.size() - decimals);
  }
  return text + " " + kUnits[unit];
}

ProgressDisplay ProgressFor(std::int64_t received, std::int32_t announced) {
  ProgressDisplay display;
  if (received < 0) received = 0;
  // With no usable length, maximum and value keep their defaults and only the received count is
  // shown.
  if (announced <= 0 || received > announced) {
    display.text = FormatSize(received) + " reçus";
    return display;
  }
  display.maximum = announced;
  // Here received lies between 0 and announced, so it fits an int.
  display.value = static_cast<int>(received);
  // Rounded to the nearest whole percent: 2 of 3 is 66.67, shown as 67.
  auto percent = static_cast<std::int64_t>(
      std::llround(static_cast<double>(received) * 100.0 / static_cast<double>(announced)));
  display.text =
      FormatSize(received) + " / " + FormatSize(announced) + " (" + std::to_string(percent) + " %)";
  return display;
}

// Compares bytes of text, not numbers, so the verdict may differ from JudgeDownload's.
std::string_view DiagnosticVerdict(std::string_view installed, std::string_view downloaded) {
  return downloaded > installed ? kAvailableVerdict : kNotAvailableVerdict;
}

}  // namespace rgm::update
