// Helpers of the backup tests, over those of the catalogue tests: builders of
// record files and backup files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "backup/backup_format.h"
#include "catalogue/tests/test_util.h"

namespace rgm::testing {

namespace fs = std::filesystem;

// A record of `size` bytes: texts placed at offsets over a fill byte.
inline std::string Rec(std::initializer_list<Field> fields, std::size_t size = 210,
                       char fill = ' ') {
  return Record(fields, fill, size);
}

// Count field width per kind index: ingredients 50, recipe and menu lines 60.
inline std::size_t CountWidth(std::size_t k) { return k == 0 ? 50 : 60; }

// A current-format count record.
inline std::string CountRec(const std::string& count, std::size_t k) {
  return CountRecordBytes(count, CountWidth(k));
}

// A current-format record file: count record for records.size(), then records.
inline std::string RecordFile(std::size_t k, const std::vector<std::string>& records) {
  std::string out = CountRec(std::to_string(records.size()), k);
  for (const std::string& r : records) out += r;
  return out;
}

// Data records with every byte significant: names, numbers, Windows-1252
// letters and bytes in the reserved fields.
inline std::string Ingredient(const std::string& name, const std::string& price) {
  return Rec({{0, name}, {50, price}, {60, "r\xE9serv\xE9"}, {205, "\x01\xFF"}});
}
inline std::string RecipeLine(const std::string& recipe, const std::string& ingredient,
                              const std::string& qty, const std::string& cost) {
  return Rec({{0, recipe}, {60, ingredient}, {110, qty}, {120, cost}, {170, "\x80\x9C"}});
}
inline std::string MenuLine(const std::string& menu, const std::string& recipe,
                            const std::string& cost, const std::string& parts) {
  return Rec({{0, menu}, {60, recipe}, {120, cost}, {128, parts}, {130, "x\xE0y"}});
}

// The sample catalogue: 2 ingredients, 3 recipe lines, 1 menu line.
struct Sample {
  std::vector<std::string> ingredients = {Ingredient("Farine", "1.20"),
                                          Ingredient("Cr\xE8me fra\xEE"
                                                     "che",
                                                     "12.50")};
  std::vector<std::string> recipes = {RecipeLine("Tarte", "Farine", "200", "00.24"),
                                      RecipeLine("Tarte",
                                                 "Cr\xE8me fra\xEE"
                                                 "che",
                                                 "100", "01.25"),
                                      RecipeLine("G\xE2teau", "Farine", "250", "00.30")};
  std::vector<std::string> menus = {MenuLine("D\xEEner", "Tarte", "1.49", " 4")};
  const std::vector<std::string>& Of(std::size_t k) const {
    return k == 0 ? ingredients : k == 1 ? recipes : menus;
  }
};

inline fs::path RecordPath(const fs::path& folder, std::size_t k) {
  return folder / PathFromUtf8(kRecordFileNames[k]);
}
inline fs::path StagingPath(const fs::path& folder, std::size_t k) {
  return folder / PathFromUtf8(kStagingFileNames[k]);
}

inline void WriteSample(const fs::path& folder, const Sample& s = Sample()) {
  for (std::size_t k = 0; k < 3; ++k) WriteBytes(RecordPath(folder, k), RecordFile(k, s.Of(k)));
}

// A backup record: payload padded with spaces to 210 bytes, then the source.
inline std::string BackupRec(const std::string& payload, char source) {
  std::string r = payload;
  r.resize(210, ' ');
  return r + source;
}
inline std::string BackupHead(const std::string& count) { return BackupRec(count, ' '); }

// The backup that the sample catalogue must give, byte for byte.
inline std::string SampleBackup(const Sample& s = Sample()) {
  std::string out = BackupHead("6");
  for (std::size_t k = 0; k < 3; ++k) {
    for (const std::string& r : s.Of(k)) out += r + kSources[k];
  }
  return out;
}

// A selling-price record with every byte significant, and the file of such
// records.
inline std::string SellingPrice(const std::string& menu, const std::string& price,
                                const std::string& rate) {
  return Rec({{0, menu}, {60, price}, {70, rate}, {75, "r\xE9serv\xE9"}, {208, "\x01\xFF"}});
}
inline std::string SellingPriceFile(const std::vector<std::string>& records) {
  std::string out = CountRecordBytes(std::to_string(records.size()), 60);
  for (const std::string& r : records) out += r;
  return out;
}

inline std::tm Time(int day, int month, int year, int hour, int minute, int second) {
  std::tm t{};
  t.tm_mday = day;
  t.tm_mon = month - 1;
  t.tm_year = year - 1900;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

}  // namespace rgm::testing
