// The version block that the build embeds in a program reads back whole.
#include <gtest/gtest.h>

#include "fileinfo/file_info.h"

namespace rgm {
namespace {

TEST(EmbeddedVersionTest, BuiltProgramCarriesItsVersionBlock) {
  // RGM_PROBE_PATH and RGM_PROJECT_VERSION come from the build, which embeds the version block in
  // the probe program.
  const FileInfo info = GetFileInfo(RGM_PROBE_PATH, FileSizePattern::kMainProgram);
  ASSERT_TRUE(info.ExistFile);
  EXPECT_EQ(info.FileVersion, RGM_PROJECT_VERSION);
  EXPECT_EQ(info.ProductVersion, RGM_PROJECT_VERSION);
  EXPECT_EQ(info.ProductName, "Sonde de version");
  EXPECT_EQ(info.FileDescription, "Programme d'essai du bloc de version");
  EXPECT_EQ(info.CompanyName, "Ragouminette");
  EXPECT_EQ(info.LegalCopyright, "Copyright (C) Ragouminette");
  EXPECT_EQ(info.InternalName, "fileinfo_version_probe");
  EXPECT_EQ(info.OriginalFileName, "fileinfo_version_probe");
#ifdef _WIN32
  EXPECT_EQ(info.FileName, "fileinfo_version_probe.exe");
#else
  EXPECT_EQ(info.FileName, "fileinfo_version_probe");
#endif
}

}  // namespace
}  // namespace rgm
