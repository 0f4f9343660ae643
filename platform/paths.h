// Paths between the toolkit and the core layers, and the programs' file names.
#pragma once

#include <QString>
#include <filesystem>

namespace rgm {

// A path for the core layers (UTF-8 on Linux, wide on Windows), and back.
std::filesystem::path ToPath(const QString& path);
QString FromPath(const std::filesystem::path& path);

// The file name of one of the two programs on this system: "Ragouminette" or
// "Updoria" on Linux, with ".exe" on Windows.
QString ExecutableName(const QString& baseName);

}  // namespace rgm
