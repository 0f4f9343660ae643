/*
 * Builds the first and data records of a backup, reads the total back from the first, and forms
 * the names of dated backup, journal and import files from a local time.
 */
#include "backup/backup_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "catalogue/numbers.h"

namespace rgm {

BackupRecord MakeBackupCountRecord(std::uint64_t total) {
  BackupRecord record;
  // Spaces fill the record and the decimal digits start at offset 0, so a total of 37 reads "37"
  // then spaces; the source byte marks it as the count record.
  record.fill(' ');
  std::string digits = std::to_string(total);
  std::copy(digits.begin(), digits.end(), record.begin());
  record[kBackupSourceOffset] = kCountRecordSource;
  return record;
}

BackupRecord MakeBackupDataRecord(std::string_view payload, char source) {
  // Zero-filled: a shorter payload is padded with zero bytes and a longer one cut to the payload
  // size.
  BackupRecord record{};
  std::copy_n(payload.begin(), std::min(payload.size(), kBackupPayloadSize), record.begin());
  record[kBackupSourceOffset] = source;
  return record;
}

void AppendBackupCountRecord(std::uint64_t total, std::string* out) {
  BackupRecord record = MakeBackupCountRecord(total);
  out->append(record.data(), record.size());
}

long long BackupCountValue(std::string_view payload) {
  double value = LeadingNumberValue(payload.substr(0, kBackupPayloadSize));
  // The negated test also sends NaN to 0; large values are capped at kMaxRecordNumber and
  // fractions cut, so 12.7 gives 12.
  if (!(value >= 1)) return 0;
  if (value >= static_cast<double>(kMaxRecordNumber)) return kMaxRecordNumber;
  return static_cast<long long>(std::trunc(value));
}

namespace {

// "DD MM YYYY à hh nn ss".
std::string DateAndTime(const std::tm& t) {
  auto two = [](int v) {
    char buf[8];
    // Clamping keeps every field to two digits, and the year to four.
    std::snprintf(buf, sizeof buf, "%02d", std::clamp(v, 0, 99));
    return std::string(buf);
  };
  char year[16];
  std::snprintf(year, sizeof year, "%04d", std::clamp(t.tm_year + 1900, 0, 9999));
  return two(t.tm_mday) + " " + two(t.tm_mon + 1) + " " + year + " \xC3\xA0 " + two(t.tm_hour) +
         " " + two(t.tm_min) + " " + two(t.tm_sec);
}

}  // namespace

std::string DatedBackupName(const std::tm& t) {
  return "Sauvegarde Ragouminette du " + DateAndTime(t) + ".qz5";
}

std::string DamagedBackupName(const std::tm& t) {
  return "Sauvegarde Endommag\xC3\xA9"
         "e du " +
         DateAndTime(t) + ".qz5";
}

std::string DamagedJournalName(const std::tm& t) {
  return "Journal Endommag\xC3\xA9"
         " du " +
         DateAndTime(t) + ".qzj";
}

std::string PreImportBackupName(const std::tm& t) {
  return "Sauvegarde avant Importation du " + DateAndTime(t) + ".qz5";
}

std::string PreImportFilesFolderName(const std::tm& t) {
  return "Fichiers avant Importation du " + DateAndTime(t);
}

std::tm LocalTimeNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  // The reentrant forms fill a local struct instead of a shared static one.
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  return local;
}

}  // namespace rgm
