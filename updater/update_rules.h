// The texts and small rules of the update window that need no network and no
// window: status texts, byte sizes, the progress display and the version
// verdicts. All texts are UTF-8; lines are joined by "\r\n".
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "updater/signature_check.h"

namespace rgm::update {

inline constexpr std::string_view kReadyText = "Mise à Jour Prête";
inline constexpr std::string_view kStartedText =
    "Début de la Mise à Jour en Cours...\r\nUn instant SVP...";
inline constexpr std::string_view kReceivingText = "Mise à Jour en Cours";
inline constexpr std::string_view kDoneText = "Mise à Jour Terminée";
inline constexpr std::string_view kOfflineText =
    "Vous n'êtes pas Connecté à Internet...\r\n"
    "La Mise à Jour ne peut donc pas s'éffectuer...\r\n"
    "Essayez de Résoudre le Problème de Connexion, puis Essayez de nouveau...\r\n"
    "Cliquez sur Sortir...";
inline constexpr std::string_view kCancelledSuffix = " - Réessayez Ultérieurement...";
inline constexpr std::string_view kAvailableVerdict = "Mise à Jour Disponible";
inline constexpr std::string_view kNotAvailableVerdict = "Mise à Jour Non Disponible";

inline constexpr std::string_view kDisappearedTitle = "Ragouminette a Disparu...";
inline constexpr std::string_view kDisappearedText =
    "Le programme Principal (Ragouminette) a Disparu...\r\n"
    "Un autre programme ou une personne malveillante l'a Supprimé...\r\n"
    "Ne Réinstallez surtout le Logiciel, une MAJ est Indispensable.\r\n"
    "Faites cette Mise à Jour pour Régler ce problème, et tout rentrera dans l'ordre.";

inline constexpr std::string_view kAbortedMessage = "Aborted by user";
inline constexpr std::int32_t kAbortedCode = 400;

// "Vous Disposez de la Dernière Version de Ragouminette" CRLF
// "Ragouminette Version " CRLF, then `version`.
std::string UpToDateText(std::string_view version);

// The text shown when a transfer ends in error: the code as a decimal number
// and the message of the error.
std::string FailureText(std::int32_t code, std::string_view message);

// The text shown when a download is refused before installation (bad
// signature, replacement impossible): `reason` in the middle, and the
// assurance that the installed program was not changed.
std::string RefusedText(std::string_view reason);

// The French reason for a signature verdict other than kValid.
std::string_view SignatureFailureReason(SignatureVerdict verdict);

// The reason shown when the installed program cannot be replaced.
inline constexpr std::string_view kReplaceFailedReason =
    "Le programme installé ne peut pas être remplacé : il est peut-être ouvert, "
    "ou son dossier est protégé en écriture.";
// The reason shown when the downloaded file cannot be read back.
inline constexpr std::string_view kDownloadUnreadableReason =
    "Le fichier téléchargé ne peut pas être relu.";

// The product whose program is installed: the ProductName that the version
// block of a download must carry.
inline constexpr std::string_view kProductName = "Ragouminette";

// A version text "a", "a.b", "a.b.c" or "a.b.c.d" of decimal numbers from 0 to
// 65535 (the numbers a version block holds), surrounding spaces ignored, as
// four numbers with the missing ones 0: "2.1" and "2.1.0.0" are the same
// version, "2.10.0" is above "2.9.0". Nothing for any other text.
using VersionNumbers = std::array<std::uint16_t, 4>;
std::optional<VersionNumbers> ParseVersionText(std::string_view text);

// What the version block of a verified download says against the installed
// program.
enum class DownloadVerdict {
  kNewer,         // the product, at a higher version: it is installed
  kSame,          // the product, at the installed version: nothing to do
  kOlder,         // the product, at a lower version: refused
  kOtherProduct,  // another ProductName than kProductName: refused
  kNoVersion,     // no readable FileVersion: refused
};
// `installedVersion` is the installed program's FileVersion, "" when there is
// no installed program; an installed version that cannot be read counts as
// below every version (a damaged program is replaced). The product is judged
// first, then the version.
DownloadVerdict JudgeDownload(std::string_view installedVersion, std::string_view downloadedProduct,
                              std::string_view downloadedVersion);

// The French reason shown for a refused download (kOlder, kOtherProduct,
// kNoVersion), naming the versions or the product found; "" for the others.
std::string DownloadRefusalReason(DownloadVerdict verdict, std::string_view installedVersion,
                                  std::string_view downloadedProduct,
                                  std::string_view downloadedVersion);

// A byte count in the short French form: up to 999 "N octets", above three
// significant digits (cut, not rounded) with the unit Ko, Mo, Go or To
// (powers of 1024) and a decimal comma: 1536 gives "1,50 Ko", 10485760
// gives "10,0 Mo".
std::string FormatSize(std::int64_t size);

// What the progress bar and its text show after `received` body bytes of a
// transfer that announced `announced` bytes (0 when it announced nothing).
// With a known length that has not been passed: maximum = announced, value =
// received, text "<received> / <announced> (<percent> %)", the percentage
// rounded to a whole number. With no announced length, or once more bytes
// arrived than announced, the bar turns into a busy bar (maximum and value 0)
// and the text is "<received> reçus".
struct ProgressDisplay {
  int maximum = 0;
  int value = 0;
  std::string text;
};
ProgressDisplay ProgressFor(std::int64_t received, std::int32_t announced);

// The diagnostics verdict: kAvailableVerdict when `downloaded` sorts after
// `installed` by character codes, otherwise kNotAvailableVerdict.
std::string_view DiagnosticVerdict(std::string_view installed, std::string_view downloaded);

}  // namespace rgm::update
