// Where the program keeps its data: the rule that chooses the program data
// folder and the settings folder, applied to the real program folder.
#pragma once

#include <QString>

namespace rgm {

// The program keeps beside itself its data folder "RecettesQZ" (with its
// backups), the folders "Vds" and "pourMAJ" and the help switch files: that
// place is its program data folder.
struct ProgramDataPlace {
  QString folder;  // without trailing separator
  // True when the programs belong to the system (a package installed them, or
  // their folder cannot be written): the data then live in the user's own
  // folder, and the program files are never replaced by the programs.
  bool systemInstall = false;
  // Where the help switch files lie: `folder` itself, except on a system
  // install where the user's settings folder holds them (SettingsFolderFor).
  // Empty stands for `folder`.
  QString settingsFolder;
};

// The settings folder of `place`: `place.folder` unless it is a system
// install, then `xdgConfigHome`/Ragouminette, with `homeFolder`/.config
// standing for an `xdgConfigHome` that is empty or not absolute.
QString SettingsFolderFor(const ProgramDataPlace& place, const QString& xdgConfigHome,
                          const QString& homeFolder);

// The file a system package puts beside the programs: the package manager
// owns that folder, even for a user (root) who could write in it.
inline constexpr char kSystemInstallMarkerName[] = "installation-systeme";

// The rule: a program folder that can be written and that holds no package
// marker is its own program data folder. Otherwise the program data folder
// is `xdgDataHome`/Ragouminette, with `homeFolder`/.local/share standing for
// an `xdgDataHome` that is empty or not absolute.
ProgramDataPlace ChooseProgramDataPlace(const QString& programFolder, bool programFolderWritable,
                                        bool packageMarker, const QString& xdgDataHome,
                                        const QString& homeFolder);

// True when the process may create files in `folder` (checked without
// writing anything there).
bool CanWriteFolder(const QString& folder);

// The rule applied to the real program folder: looks for the package marker
// in it, checks whether it can be written, and reads XDG_DATA_HOME (on
// Windows, the local application data folder stands for it); the settings
// folder from XDG_CONFIG_HOME (on Windows, the program data folder).
ProgramDataPlace ProgramDataPlaceOf(const QString& programFolder);

// The automatic backup that a system package installs as the demonstration
// catalogue, found from the folder of the programs (the package's own
// layout); each user's first start copies it into their program data folder.
QString SystemDemonstrationBackup(const QString& programFolder);

}  // namespace rgm
