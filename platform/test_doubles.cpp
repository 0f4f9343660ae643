/*
 * Implements the test doubles: each records the call in a public list and answers from what the
 * test set; FakePlatform installs all of them on construction and puts the previous services back
 * on destruction.
 */
#include "platform/test_doubles.h"

#include <QTextBlock>
#include <QTextDocument>

namespace rgm::testing {

MessageAnswer FakeMessageBoxes::Show(const MessageRequest& request) {
  shown.append(request);
  if (!answers.isEmpty()) return answers.dequeue();
  return request.buttons == MessageButtons::kOk ? MessageAnswer::kOk : MessageAnswer::kNo;
}

QString FakeFileDialogs::GetOpenFileName(const FileDialogRequest& request) {
  asked.append({false, request});
  return names.isEmpty() ? QString() : names.dequeue();
}

QString FakeFileDialogs::GetSaveFileName(const FileDialogRequest& request) {
  asked.append({true, request});
  return names.isEmpty() ? QString() : names.dequeue();
}

bool FakeShell::Open(const QString& pathOrUrl) {
  opened.append(pathOrUrl);
  return succeed;
}

bool FakeShell::StartDetached(const QString& program, const QStringList& arguments) {
  started.append({program, arguments});
  return succeed;
}

bool FakeInstanceLock::Acquire(const QString& name, const QString& dataFolder) {
  acquiredNames.append(name);
  dataFolders.append(dataFolder);
  // A refused Acquire still records the name and folder but leaves held unchanged.
  if (anotherRunning) return false;
  held = true;
  return true;
}

bool FakePrinter::Print(const QTextDocument& document, const PrintJob& job) {
  if (!available) return false;
  int pictures = 0;
  // Counts image fragments across every block so a test can check pictures without rendering.
  for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      if (it.fragment().charFormat().isImageFormat()) ++pictures;
    }
  }
  printed.append({job, document.toPlainText(), pictures});
  return true;
}

FakePlatform::FakePlatform()
    : previous_(InstallServices(Platform{&messages, &dialogs, &shell, &sound, &system, &instance,
                                         &end, &printer, &connection, &proxy})) {}

FakePlatform::~FakePlatform() { InstallServices(previous_); }

}  // namespace rgm::testing
