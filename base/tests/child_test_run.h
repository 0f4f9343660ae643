// Runs the current test again in a child process, for the tests that end a
// process at a file operation on Windows, which has no fork: the child is
// this test program started with CreateProcessW, limited to the current test
// by --gtest_filter, and told what to do by environment variables that the
// test reads first. Its output goes nowhere; its exit code comes back.
#pragma once

#ifdef _WIN32

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace rgm::testing {

// The value of environment variable `name` in a child started by
// RunTestInChild, or null in the test's own run.
inline const char* ChildSetting(const char* name) { return std::getenv(name); }

// Starts the current test in a child process with the environment variables
// `settings` added, waits for it, and returns its exit code (-1 when it could
// not be started).
inline int RunTestInChild(const std::vector<std::pair<std::string, std::string>>& settings) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::wstring program(MAX_PATH, L'\0');
  program.resize(GetModuleFileNameW(nullptr, program.data(), MAX_PATH));
  std::string filter =
      std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
  std::wstring commandLine = L"\"" + program + L"\" " + std::wstring(filter.begin(), filter.end());

  // The child runs the one test whatever share of the cases this run has.
  std::vector<std::pair<std::string, std::string>> changes = settings;
  changes.push_back({"GTEST_TOTAL_SHARDS", ""});
  changes.push_back({"GTEST_SHARD_INDEX", ""});
  std::vector<std::pair<std::string, std::string>> saved;
  for (const auto& [name, value] : changes) {
    const char* old = std::getenv(name.c_str());
    saved.push_back({name, old != nullptr ? old : ""});
    SetEnvironmentVariableA(name.c_str(), value.empty() ? nullptr : value.c_str());
  }
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE nowhere = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                               OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = nowhere;
  startup.hStdError = nowhere;
  PROCESS_INFORMATION child{};
  // A start refused by a loaded system (seen under Wine) is tried again: the
  // child has not run, so nothing has changed.
  BOOL started = FALSE;
  for (int attempt = 0; attempt < 3 && !started; ++attempt) {
    started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                             nullptr, nullptr, &startup, &child);
  }
  for (const auto& [name, value] : saved) {
    SetEnvironmentVariableA(name.c_str(), value.empty() ? nullptr : value.c_str());
  }
  if (nowhere != INVALID_HANDLE_VALUE) CloseHandle(nowhere);
  if (!started) return -1;
  WaitForSingleObject(child.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(child.hProcess, &code);
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);
  return static_cast<int>(code);
}

}  // namespace rgm::testing

#endif  // _WIN32
