/*
 * Turns the program's "|"-separated filter notation into Qt's ";;"-joined filter text and opens
 * Qt's static open and save dialogs with it, building the start path from the request's folder and
 * file name.
 */
#include "platform/file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QStringList>

namespace rgm {

QList<FileFilter> ParseFilter(const QString& filter) {
  QList<FileFilter> result;
  if (filter.isEmpty()) return result;
  const QStringList parts = filter.split(QLatin1Char('|'));
  // Parts are taken in label/pattern pairs, and the i + 1 bound drops an odd last part: "A|*.x|B"
  // gives one entry.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    result.append({parts[i], parts[i + 1]});
  }
  return result;
}

QString ToQtFilter(const QList<FileFilter>& filters) {
  QStringList entries;
  for (const FileFilter& f : filters) {
    // The pattern is copied before replace because f is const: "*.qz5;*.bak" becomes "*.qz5
    // *.bak".
    const QString patterns = QString(f.pattern).replace(QLatin1Char(';'), QLatin1Char(' '));
    if (f.label.isEmpty()) {
      entries.append(patterns);
    } else {
      entries.append(f.label + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
  }
  return entries.join(QStringLiteral(";;"));
}

namespace {

class RealFileDialogs final : public FileDialogs {
 public:
  QString GetOpenFileName(const FileDialogRequest& r) override {
    return QFileDialog::getOpenFileName(nullptr, r.title, StartPath(r), ToQtFilter(r.filters));
  }
  QString GetSaveFileName(const FileDialogRequest& r) override {
    // DontConfirmOverwrite makes Qt return an existing file without asking the user to confirm.
    return QFileDialog::getSaveFileName(nullptr, r.title, StartPath(r), ToQtFilter(r.filters),
                                        nullptr, QFileDialog::DontConfirmOverwrite);
  }

 private:
  static QString StartPath(const FileDialogRequest& r) {
    // Each part is used alone when the other is empty; otherwise the file name is joined under the
    // folder.
    if (r.fileName.isEmpty()) return r.initialFolder;
    if (r.initialFolder.isEmpty()) return r.fileName;
    return QDir(r.initialFolder).filePath(r.fileName);
  }
};

}  // namespace

FileDialogs& SystemFileDialogs() {
  static RealFileDialogs dialogs;
  return dialogs;
}

}  // namespace rgm
