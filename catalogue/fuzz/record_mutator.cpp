// A mutator of the catalogue fuzzer aware of the record files: where plain
// byte mutation shifts every record that follows an inserted or removed
// byte, this one keeps the 210-byte records in place and works on fields: a
// count or price text, a name with accented letters or a NUL or space at its
// start, the same name as another record, a record duplicated, removed or
// added, a count one off the records there are. One mutation in four is
// libFuzzer's own, on the whole input.
//
// An input is five shape bytes and the three files (see catalogue_fuzz.cpp);
// the mutator writes the files back padded with zero bytes to the same
// length, with the split bytes 85 and 170 that cut them apart again.
//
// It runs only with RGM_FUZZ_RECORD_MUTATION=1 in the environment: measured
// on this loader (60 s from the seeds, each way), libFuzzer's own mutations
// with the dictionary reached every edge this mutator reached and more, and ran
// faster; it added some features (not edges) of its own, so it stays for long
// runs.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/record_format.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

using Random = std::minstd_rand;

struct Field {
  std::size_t offset;
  std::size_t width;
};

// The fields of the data records of each file, then of its count record.
const std::vector<Field> kDataFields[3] = {
    {{0, 50}, {50, 10}, {60, 40}, {100, 110}},
    {{0, 60}, {60, 50}, {110, 10}, {120, 10}, {130, 40}, {170, 40}},
    {{0, 60}, {60, 60}, {120, 8}, {128, 2}, {130, 40}, {170, 40}},
};
const std::vector<Field> kCountFields[3] = {
    {{0, 50}, {50, 2}, {52, 158}}, {{0, 60}, {60, 2}, {62, 148}}, {{0, 60}, {60, 2}, {62, 148}}};

constexpr std::string_view kTexts[] = {"0",
                                       "1",
                                       "-1",
                                       "2",
                                       "10",
                                       "1,5",
                                       "0.35",
                                       "12abc",
                                       "1e3",
                                       "1e308",
                                       "-0",
                                       ".5",
                                       "  7",
                                       "+3",
                                       "99999999999999999999",
                                       "nan",
                                       "inf",
                                       "0x10",
                                       "v2",
                                       "  v2  ",
                                       "\x8C"
                                       "ufs",
                                       "Cr\xE8me",
                                       "\x9C\x80\xFF",
                                       std::string_view("\0", 1),
                                       " ",
                                       "",
                                       "Tarte",
                                       "Menu",
                                       "Farine"};

std::size_t Pick(Random& random, std::size_t n) { return n == 0 ? 0 : random() % n; }

// Writes text into the field, left-aligned and padded with spaces (now and
// then with NUL bytes).
void SetField(std::string& record, Field f, std::string_view text, Random& random) {
  const char pad = Pick(random, 8) == 0 ? '\0' : ' ';
  for (std::size_t i = 0; i < f.width; ++i) record[f.offset + i] = i < text.size() ? text[i] : pad;
}

void MutateField(std::vector<std::string>& records, std::size_t r, Field f, Random& random) {
  std::string& record = records[r];
  switch (Pick(random, 4)) {
    case 0:
      SetField(record, f, kTexts[Pick(random, std::size(kTexts))], random);
      break;
    case 1: {  // the same field of another record
      const std::string& other = records[Pick(random, records.size())];
      record.replace(f.offset, f.width, other, f.offset, f.width);
      break;
    }
    case 2: {  // a number of a few digits
      std::string digits = std::to_string(Pick(random, 1000));
      if (Pick(random, 2) == 0) digits += "," + std::to_string(Pick(random, 100));
      SetField(record, f, digits, random);
      break;
    }
    default: {  // libFuzzer's bytes, within the field
      std::string bytes = record.substr(f.offset, f.width);
      const std::size_t used = std::min(bytes.size(), bytes.find_last_not_of(' ') + 1);
      const std::size_t n = LLVMFuzzerMutate(reinterpret_cast<std::uint8_t*>(bytes.data()),
                                             std::max<std::size_t>(used, 1), f.width);
      SetField(record, f, std::string_view(bytes.data(), n), random);
      break;
    }
  }
}

void MutateFile(std::string& file, std::size_t kind, bool counted, Random& random) {
  const std::size_t size = rgm::kRecordSize;
  std::vector<std::string> records;
  for (std::size_t at = 0; at < file.size(); at += size) records.push_back(file.substr(at, size));
  if (records.empty()) records.emplace_back(size, ' ');
  const std::size_t lastLength = records.back().size();
  records.back().resize(size, '\0');
  const std::size_t first = counted ? 1 : 0;
  bool cut = Pick(random, 16) == 0;
  switch (Pick(random, 6)) {
    case 0:
    case 1:
    case 2: {  // a field of a record
      const std::size_t r = Pick(random, records.size());
      const std::vector<Field>& fields = r < first ? kCountFields[kind] : kDataFields[kind];
      MutateField(records, r, fields[Pick(random, fields.size())], random);
      break;
    }
    case 3: {  // a record duplicated, removed or added
      const std::size_t r = first + Pick(random, records.size() - first);
      const std::size_t choice = Pick(random, 3);
      if (choice == 0 && r < records.size()) {
        records.insert(records.begin() + static_cast<std::ptrdiff_t>(r), records[r]);
      } else if (choice == 1 && r < records.size() && records.size() > 1) {
        records.erase(records.begin() + static_cast<std::ptrdiff_t>(r));
      } else {
        records.insert(records.begin() + static_cast<std::ptrdiff_t>(r),
                       std::string(size, Pick(random, 2) == 0 ? ' ' : '\0'));
      }
      break;
    }
    case 4:  // two records swapped
      std::swap(records[Pick(random, records.size())], records[Pick(random, records.size())]);
      break;
    default:  // the count: the records there are, give or take a few
      if (counted) {
        const long long n = static_cast<long long>(records.size()) - 1 +
                            static_cast<long long>(Pick(random, 21)) - 10;
        SetField(records[0], kCountFields[kind][0], std::to_string(n), random);
      } else {
        cut = true;
      }
      break;
  }
  file.clear();
  for (const std::string& r : records) file += r;
  if (cut) {
    file.resize(file.size() - Pick(random, size));
  } else if (lastLength < size && Pick(random, 2) == 0) {
    file.resize(file.size() - (size - lastLength));  // the partial record stays partial
  }
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned int seed) {
  static const bool plain = std::getenv("RGM_FUZZ_RECORD_MUTATION") == nullptr;
  Random random(seed);
  if (plain || size < 5 || Pick(random, 4) == 0) return LLVMFuzzerMutate(data, size, maxSize);
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string_view rest = input.substr(5);
  std::size_t a = data[3] * rest.size() / 255;
  std::size_t b = data[4] * rest.size() / 255;
  if (a > b) std::swap(a, b);
  std::array<std::string, 3> files = {std::string(rest.substr(0, a)),
                                      std::string(rest.substr(a, b - a)),
                                      std::string(rest.substr(b))};
  std::array<std::uint8_t, 3> shapes = {data[0], data[1], data[2]};
  if (Pick(random, 16) == 0) shapes[Pick(random, 3)] = static_cast<std::uint8_t>(random());
  const std::size_t k = Pick(random, 3);
  // A shape byte of 0 gives the file as it is, count record included; the
  // others put the fuzzer's own count record before the bytes.
  MutateFile(files[k], k, shapes[k] % 8 == 0, random);

  const std::size_t length = std::max({files[0].size(), files[1].size(), files[2].size()});
  if (5 + 3 * length > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
  for (std::string& f : files) f.resize(length, '\0');
  std::memcpy(data, shapes.data(), 3);
  data[3] = 85;
  data[4] = 170;
  for (std::size_t i = 0; i < 3; ++i) std::memcpy(data + 5 + i * length, files[i].data(), length);
  return 5 + 3 * length;
}
