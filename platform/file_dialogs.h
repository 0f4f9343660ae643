// The file dialogs of the programs (open and save), with the program's own
// filter notation.
#pragma once

#include <QList>
#include <QString>

namespace rgm {

// One entry of a dialog filter: a label and one or more patterns separated by
// ";" ("*.qz5"). An entry with an empty label shows its patterns as the label.
struct FileFilter {
  QString label;
  QString pattern;
};

// Reads the program's filter notation "label|pattern|label|pattern...", in
// which a label may be empty ("Fichiers (Sauvegarde)|*.qz5||*.qz5*" gives two
// entries, the second without label). A trailing unpaired label is dropped.
QList<FileFilter> ParseFilter(const QString& filter);

// Qt's filter text for the entries: "label (pattern);;pattern".
QString ToQtFilter(const QList<FileFilter>& filters);

struct FileDialogRequest {
  QString title;
  QString initialFolder;
  QString fileName;  // initial file name; may be empty
  QList<FileFilter> filters;
};

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // Both return the chosen absolute path, or the empty text when the user
  // cancels.
  virtual QString GetOpenFileName(const FileDialogRequest& request) = 0;
  virtual QString GetSaveFileName(const FileDialogRequest& request) = 0;
};

// The real file dialogs (the toolkit's modal dialogs).
FileDialogs& SystemFileDialogs();

}  // namespace rgm
