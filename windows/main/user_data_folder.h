// The per-user program data folder of a system install: the package manager
// owns the programs' folder, so each user's catalogue lives in their own
// folder, which the first start there sets up as an installation would.
#pragma once

#include <QString>

namespace rgm {

// Sets up `dataHome` (the user's program data folder) on the first start
// there, that is when it holds no "RecettesQZ" yet: the folder "RecettesQZ"
// appears whole, with "Sauvegardes" and the demonstration catalogue
// `demonstrationBackup` as its automatic backup, and the first-start marker
// is left in `dataHome` so that the welcome window shows once. Two starts at
// the same moment set it up once. A missing demonstration catalogue gives an
// empty "RecettesQZ" and no welcome window. Returns true when this call set
// the folder up; a folder already set up is never touched.
bool PrepareUserDataFolder(const QString& dataHome, const QString& demonstrationBackup);

}  // namespace rgm
