// The environment of the process, as the programs' settings take it: the
// overrides for one run that a tester or an administrator sets before
// starting a program (the update server, its key, its waits).
#pragma once

#include <optional>
#include <string>

namespace rgm {

// The value of the environment variable `name` in UTF-8, or nothing when it
// is not set (set and empty gives "").
std::optional<std::string> EnvironmentVariable(const char* name);

}  // namespace rgm
