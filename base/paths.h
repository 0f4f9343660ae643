// Paths and UTF-8 text. The program keeps its file and folder names as UTF-8
// text ("RecettesQZ/Dernière Sauvegarde.qz5") and turns them into paths, and
// paths into UTF-8 text for messages, through these two functions only: they
// never go through the local code page, so the same names work on every
// platform (wide characters on Windows). Paths are compared as paths
// (std::filesystem::path), never as texts.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace rgm {

// The path named by the UTF-8 text `utf8` (separators as written).
std::filesystem::path PathFromUtf8(std::string_view utf8);

// The path as UTF-8 text, for messages and for names kept as text. Never
// throws, on any platform.
std::string PathText(const std::filesystem::path& path);

// Opens a file as std::fopen does with the same mode, the path taken whole
// (wide characters on Windows). Null on failure, with errno set. For reading:
// a file opened to be written goes through WritableFile (base/file_ops.h).
std::FILE* OpenStdioFile(const std::filesystem::path& path, const char* mode);

}  // namespace rgm
