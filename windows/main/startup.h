// The small rules of the start-up of the main window, kept apart from the
// window so that each can be checked on its own.
#pragma once

#include <QString>

namespace rgm {

// The user's name as the program keeps it: its first 30 characters.
QString ProgramUserName(const QString& loginName);

// True for the guest account: the name, in lower case and without the spaces
// around it, reads "invité".
bool IsGuestAccount(const QString& userName);

// Creates, when missing, the folders "Vds", "RecettesQZ",
// "RecettesQZ/Sauvegardes" and "pourMAJ" (unless `updateFolder` is false:
// a system install, where nothing is downloaded) in the program folder, in
// that order. A folder that cannot be created is passed over.
void CreateProgramFolders(const QString& programFolder, bool updateFolder = true);

// Makes every number the process formats or reads use "." as decimal point,
// whatever the user's regional settings: the C numeric locale for the process
// and Qt's default locale. No system setting is changed.
void EnsureDecimalPoint();

// Deletes an update program older than version 2 lying in the program folder:
// when the update program exists and the leading-number value of its
// FileVersion (empty when it cannot be read) is below 2, it is deleted and the
// call waits one second. Returns true when it deleted the file.
bool RemoveOldUpdater(const QString& programFolder);

// The caption of the version menu item: "Version Actuelle du Logiciel (" +
// the FileVersion of the program file + ")", or the empty text when the
// program file does not exist in the program folder (the item then keeps its
// design caption).
QString VersionCaption(const QString& programFolder);

}  // namespace rgm
