// Opening documents, folders and web addresses, and starting programs.
#pragma once

#include <QString>
#include <QStringList>

namespace rgm {

class Shell {
 public:
  virtual ~Shell() = default;
  // Opens a document, a folder (a local path) or a web address ("http:",
  // "https:") with the default application, without waiting. Returns false
  // when nothing could be started.
  virtual bool Open(const QString& pathOrUrl) = 0;
  // Starts a program with its arguments, detached: the caller does not wait
  // for it. Returns false when it could not be started.
  virtual bool StartDetached(const QString& program, const QStringList& arguments) = 0;
};

// The real shell (the desktop's default applications, detached processes).
Shell& SystemShell();

}  // namespace rgm
