// Layout of a backup file (".qz5") and the names of the backup files.
//
// A backup file is a plain sequence of 211-byte records without header,
// separator or checksum. Every record is a 210-byte payload followed by one
// source byte:
//   record 1      payload = T, the number of data records that follow, as
//                 decimal digits, left-aligned and padded with spaces;
//                 source = a space.
//   records 2..   payload = one data record of a record file, byte for byte,
//                 reserved fields included; source = '1' (ingredient record),
//                 '2' (recipe line), '3' (menu line) or '4' (selling price).
// Writers group the data records by source and keep file order, the selling
// prices last; readers pick records by source alone and ignore records of any
// other source. A reader of the three sources '1' to '3' alone (the restore
// of the three record files, and earlier versions) thus skips the selling
// prices and gives the other files as they were.
//
// File names on disk are UTF-8 ("Dernière Sauvegarde.qz5").
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

#include "catalogue/record_file.h"
#include "catalogue/record_format.h"

namespace rgm {

inline constexpr std::size_t kBackupPayloadSize = 210;
inline constexpr std::size_t kBackupRecordSize = 211;
inline constexpr std::size_t kBackupSourceOffset = 210;

inline constexpr char kIngredientSource = '1';
inline constexpr char kRecipeLineSource = '2';
inline constexpr char kMenuLineSource = '3';
inline constexpr char kSellingPriceSource = '4';
inline constexpr char kCountRecordSource = ' ';

using BackupRecord = std::array<char, kBackupRecordSize>;

// Record 1 of a backup holding `total` data records.
BackupRecord MakeBackupCountRecord(std::uint64_t total);

// A data record: the 210 payload bytes (fewer are padded with zero bytes)
// followed by the source byte.
BackupRecord MakeBackupDataRecord(std::string_view payload, char source);

// Appends record 1 of a backup holding `total` data records to `out`.
void AppendBackupCountRecord(std::uint64_t total, std::string* out);

// File and folder names, relative to the data folder "RecettesQZ".
inline constexpr std::string_view kAutomaticBackupName = "Derni\xC3\xA8re Sauvegarde.qz5";
inline constexpr std::string_view kBackupsFolderName = "Sauvegardes";
inline constexpr std::string_view kImportJournalName = "Importation en cours.qz5";
inline constexpr std::string_view kBackupExtension = ".qz5";
// The three record files, the staging files that a restore fills with the
// records of source '1', '2' and '3', and those sources, in the same order.
inline constexpr std::array<std::string_view, 3> kRecordFileNames = {
    RecordFileName(RecordKind::kIngredient), RecordFileName(RecordKind::kRecipeLine),
    RecordFileName(RecordKind::kMenuLine)};
inline constexpr std::array<std::string_view, 3> kStagingFileNames = {"le1.qz1", "le2.qz2",
                                                                      "le3.qz3"};
inline constexpr std::array<char, 3> kSources = {kIngredientSource, kRecipeLineSource,
                                                 kMenuLineSource};
inline constexpr std::array<RecordKind, 3> kRecordKinds = {
    RecordKind::kIngredient, RecordKind::kRecipeLine, RecordKind::kMenuLine};
// The selling-price file and its staging file: kept apart from the three
// arrays above, which hold the files every backup restores.
inline constexpr std::string_view kSellingPriceStagingName = "le4.qz4";

// Index 0, 1, 2 of a kind in the arrays above.
inline constexpr std::size_t KindIndex(RecordKind kind) { return static_cast<std::size_t>(kind); }

// The number of data records announced by record 1 of a backup: the
// leading-number value of its payload, truncated towards zero; a payload
// without a leading number, or a value below 1, gives 0. A value too large to
// count gives kMaxRecordNumber (the reader then stops at the end of the file).
long long BackupCountValue(std::string_view payload);

// "Sauvegarde Ragouminette du DD MM YYYY à hh nn ss.qz5" (UTF-8) for the given
// local time: two-digit day and month, four-digit year, hour 00 to 23,
// two-digit minute and second.
std::string DatedBackupName(const std::tm& localTime);

// "Sauvegarde Endommagée du DD MM YYYY à hh nn ss.qz5" (UTF-8): the name of
// the copy kept of an automatic backup that could not be read whole.
std::string DamagedBackupName(const std::tm& localTime);

// "Journal Endommagé du DD MM YYYY à hh nn ss.qzj": the copy kept of an
// edit journal that could not be read whole.
std::string DamagedJournalName(const std::tm& localTime);

// "Sauvegarde avant Importation du DD MM YYYY à hh nn ss.qz5" (UTF-8): the
// backup of the catalogue that an import replaces.
std::string PreImportBackupName(const std::tm& localTime);

// "Fichiers avant Importation du DD MM YYYY à hh nn ss" (UTF-8): the folder
// that keeps the record files byte for byte when they cannot be packed into
// that backup.
std::string PreImportFilesFolderName(const std::tm& localTime);

// The current local time, for DatedBackupName.
std::tm LocalTimeNow();

}  // namespace rgm
