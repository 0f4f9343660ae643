// Test doubles of the platform services. Each records what the program asked
// and answers from a script that the test fills beforehand. FakePlatform
// holds one of each and puts them in place for its lifetime.
#pragma once

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <utility>

#include "platform/platform.h"

namespace rgm::testing {

class FakeMessageBoxes final : public MessageBoxes {
 public:
  // Answers from `answers` in order; when it is empty, an OK box answers kOk
  // and a Yes/No box answers kNo.
  MessageAnswer Show(const MessageRequest& request) override;
  QList<MessageRequest> shown;
  QQueue<MessageAnswer> answers;
};

class FakeFileDialogs final : public FileDialogs {
 public:
  struct Asked {
    bool save = false;
    FileDialogRequest request;
  };
  // Both answer the next name of `names`; an empty queue answers "" (cancel).
  QString GetOpenFileName(const FileDialogRequest& request) override;
  QString GetSaveFileName(const FileDialogRequest& request) override;
  QList<Asked> asked;
  QQueue<QString> names;
};

class FakeShell final : public Shell {
 public:
  bool Open(const QString& pathOrUrl) override;
  bool StartDetached(const QString& program, const QStringList& arguments) override;
  QStringList opened;
  QList<std::pair<QString, QStringList>> started;
  bool succeed = true;  // what Open and StartDetached answer
};

class FakeSound final : public Sound {
 public:
  void PlayClick() override { ++clicks; }
  int clicks = 0;
};

class FakeSystem final : public System {
 public:
  QString UserName() override { return userName; }
  QString ProgramFolder() override { return programFolder; }
  QString DesktopFolder() override { return desktopFolder; }
  QString HomeFolder() override { return homeFolder; }
  // The program folder itself unless `dataFolder` is set; the settings in
  // `settingsFolder` when set.
  ProgramDataPlace ProgramData() override {
    return {dataFolder.isEmpty() ? programFolder : dataFolder, systemInstall, settingsFolder};
  }
  QString userName = QStringLiteral("cuisinier");
  QString programFolder;
  QString desktopFolder;
  QString homeFolder;
  QString dataFolder;
  bool systemInstall = false;
  QString settingsFolder;
};

class FakeInstanceLock final : public InstanceLock {
 public:
  bool Acquire(const QString& name, const QString& dataFolder) override;
  QStringList dataFolders;  // the data folder of each Acquire
  void Release() override { held = false; }
  bool anotherRunning = false;  // Acquire answers false while set
  bool held = false;
  QStringList acquiredNames;
};

class FakeProgramEnd final : public ProgramEnd {
 public:
  void EndProgram(int exitCode) override { exitCodes.append(exitCode); }
  bool ended() const { return !exitCodes.isEmpty(); }
  QList<int> exitCodes;
};

class FakePrinter final : public Printer {
 public:
  struct Printed {
    PrintJob job;
    QString text;      // the plain text of the document
    int pictures = 0;  // the images in the document
  };
  // Records the job and answers `available`.
  bool Print(const QTextDocument& document, const PrintJob& job) override;
  bool available = true;
  QList<Printed> printed;
};

class FakeConnection final : public Connection {
 public:
  // Records the host asked and answers `connected`.
  bool InternetConnected(const QString& host) override {
    hostsAsked.append(host);
    return connected;
  }
  bool connected = true;
  QStringList hostsAsked;
};

class FakeProxySource final : public ProxySource {
 public:
  FakeProxySource() { settings.fromVariables = true; }
  // Counts the reads and answers `settings` (by default the proxy variables,
  // none set: a direct connection).
  ProxySettings Read() override {
    ++reads;
    return settings;
  }
  ProxySettings settings;
  int reads = 0;
};

// One double of each service, installed while the FakePlatform lives.
class FakePlatform {
 public:
  FakePlatform();
  ~FakePlatform();
  FakePlatform(const FakePlatform&) = delete;
  FakePlatform& operator=(const FakePlatform&) = delete;

  FakeMessageBoxes messages;
  FakeFileDialogs dialogs;
  FakeShell shell;
  FakeSound sound;
  FakeSystem system;
  FakeInstanceLock instance;
  FakeProgramEnd end;
  FakePrinter printer;
  FakeConnection connection;
  FakeProxySource proxy;

 private:
  Platform previous_;
};

}  // namespace rgm::testing
