// The floors of the benchmarks: plain reads of the record files' bytes, which
// no loader or edit of the same files can beat.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace rgm::bench {

// The bytes of `file`, read with one read of its whole size.
inline std::string ReadPlain(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes;
  in.seekg(0, std::ios::end);
  bytes.resize(static_cast<std::size_t>(in.tellg()));
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

// The body of a floor benchmark: each iteration reads the files `names` of
// `folder` with ReadPlain, one after the other.
inline void ReadFilesPlainly(benchmark::State& state, const std::filesystem::path& folder,
                             std::initializer_list<const char*> names) {
  for (auto _ : state) {
    for (const char* name : names) {
      std::string bytes = ReadPlain(folder / name);
      benchmark::DoNotOptimize(bytes.data());
    }
  }
}

// The body of the synced floor of an edit: each iteration reads the files
// `names` of `folder` with ReadPlain and writes each one's bytes to a file of
// `scratch` put on the disk (one write and one data sync per file): what an
// edit of those files cannot avoid to be durable.
inline void ReadAndSyncFilesPlainly(benchmark::State& state, const std::filesystem::path& folder,
                                    const std::filesystem::path& scratch,
                                    std::initializer_list<const char*> names) {
  std::filesystem::create_directories(scratch);
  for (auto _ : state) {
    for (const char* name : names) {
      std::string bytes = ReadPlain(folder / name);
      const std::string copy = (scratch / name).string();
      std::FILE* out = std::fopen(copy.c_str(), "wb");
      if (out == nullptr) {
        state.SkipWithError("cannot write the scratch file");
        return;
      }
      std::fwrite(bytes.data(), 1, bytes.size(), out);
      std::fflush(out);
      fdatasync(fileno(out));
      std::fclose(out);
    }
  }
}

// Seconds of the fastest of 5 plain reads (ReadPlain) of all of `files`: the
// floor that the window benchmarks measure for themselves, the same read as
// ReadFilesPlainly.
inline double PlainReadSeconds(const std::vector<std::filesystem::path>& files) {
  double best = 1e9;
  for (int i = 0; i < 5; ++i) {
    const auto start = std::chrono::steady_clock::now();
    for (const std::filesystem::path& file : files) {
      std::string bytes = ReadPlain(file);
      benchmark::DoNotOptimize(bytes.data());
    }
    const std::chrono::duration<double> d = std::chrono::steady_clock::now() - start;
    best = std::min(best, d.count());
  }
  return best;
}

// Seconds of the fastest of 5 synced floors of an edit of `files` (the body
// of ReadAndSyncFilesPlainly: each file read plainly, written to `scratch`
// and its data synced).
inline double SyncedFloorSeconds(const std::vector<std::filesystem::path>& files,
                                 const std::filesystem::path& scratch) {
  std::filesystem::create_directories(scratch);
  double best = 1e9;
  for (int i = 0; i < 5; ++i) {
    const auto start = std::chrono::steady_clock::now();
    for (const std::filesystem::path& file : files) {
      std::string bytes = ReadPlain(file);
      const std::string copy = (scratch / file.filename()).string();
      std::FILE* out = std::fopen(copy.c_str(), "wb");
      if (out == nullptr) return 0;
      std::fwrite(bytes.data(), 1, bytes.size(), out);
      std::fflush(out);
      fdatasync(fileno(out));
      std::fclose(out);
    }
    const std::chrono::duration<double> d = std::chrono::steady_clock::now() - start;
    best = std::min(best, d.count());
  }
  return best;
}

}  // namespace rgm::bench
