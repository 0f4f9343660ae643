#include "platform/platform.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHostInfo>
#include <QLibraryInfo>
#include <QLockFile>
#include <QMessageBox>
#include <QNetworkInformation>
#include <QPointer>
#include <QProcess>
#include <QSoundEffect>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <QUrl>
#include <cmath>
#include <cstdlib>
#include <memory>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

static void InitPlatformResources() { Q_INIT_RESOURCE(platform); }

namespace rgm {

QString JoinLines(const QStringList& lines) { return lines.join(QStringLiteral("\r\n")); }

QList<FileFilter> ParseFilter(const QString& filter) {
  QList<FileFilter> result;
  if (filter.isEmpty()) return result;
  const QStringList parts = filter.split(QLatin1Char('|'));
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    result.append({parts[i], parts[i + 1]});
  }
  return result;
}

QString ToQtFilter(const QList<FileFilter>& filters) {
  QStringList entries;
  for (const FileFilter& f : filters) {
    const QString patterns = QString(f.pattern).replace(QLatin1Char(';'), QLatin1Char(' '));
    if (f.label.isEmpty()) {
      entries.append(patterns);
    } else {
      entries.append(f.label + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
  }
  return entries.join(QStringLiteral(";;"));
}

std::filesystem::path ToPath(const QString& path) {
#ifdef Q_OS_WIN
  return std::filesystem::path(path.toStdWString());
#else
  return std::filesystem::path(path.toStdString());
#endif
}

QString FromPath(const std::filesystem::path& path) {
#ifdef Q_OS_WIN
  return QString::fromStdWString(path.native());
#else
  return QString::fromStdString(path.native());
#endif
}

QString ExecutableName(const QString& baseName) {
#ifdef Q_OS_WIN
  return baseName + QStringLiteral(".exe");
#else
  return baseName;
#endif
}

int TwipsToPixels(int twips) {
  return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

int PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

qint64 WaitDeadlineMs(qint64 nowMs, int seconds) {
  const qint64 start = ((nowMs + 500) / 1000) * 1000;
  return start + static_cast<qint64>(seconds) * 1000;
}

void WaitSeconds(int seconds) {
  const qint64 deadline = WaitDeadlineMs(QDateTime::currentMSecsSinceEpoch(), seconds);
  for (;;) {
    const qint64 left = deadline - QDateTime::currentMSecsSinceEpoch();
    if (left <= 0) return;
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(left), &loop, &QEventLoop::quit);
    loop.exec();
  }
}

bool InstallFrenchToolkitTexts() {
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(QStringLiteral("qtbase_fr"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

QByteArray ClickSoundWav() {
  InitPlatformResources();
  QFile wav(QStringLiteral(":/rgm/click.wav"));
  if (!wav.open(QIODevice::ReadOnly)) return {};
  return wav.readAll();
}

ProgramDataPlace ChooseProgramDataPlace(const QString& programFolder, bool programFolderWritable,
                                        bool packageMarker, const QString& xdgDataHome,
                                        const QString& homeFolder) {
  if (programFolderWritable && !packageMarker) return {programFolder, false};
  const QString dataHome = !xdgDataHome.isEmpty() && QDir::isAbsolutePath(xdgDataHome)
                               ? xdgDataHome
                               : QDir(homeFolder).filePath(QStringLiteral(".local/share"));
  return {QDir::cleanPath(QDir(dataHome).filePath(QStringLiteral("Ragouminette"))), true};
}

QString SettingsFolderFor(const ProgramDataPlace& place, const QString& xdgConfigHome,
                          const QString& homeFolder) {
  if (!place.systemInstall) return place.folder;
  const QString configHome = !xdgConfigHome.isEmpty() && QDir::isAbsolutePath(xdgConfigHome)
                                 ? xdgConfigHome
                                 : QDir(homeFolder).filePath(QStringLiteral(".config"));
  return QDir::cleanPath(QDir(configHome).filePath(QStringLiteral("Ragouminette")));
}

bool CanWriteFolder(const QString& folder) {
#ifdef Q_OS_UNIX
  const QByteArray path = QFile::encodeName(folder);
  return ::access(path.constData(), W_OK | X_OK) == 0;
#else
  const QFileInfo info(folder);
  return info.isDir() && info.isWritable();
#endif
}

ProgramDataPlace ProgramDataPlaceOf(const QString& programFolder) {
  const bool marker = QFileInfo::exists(
      QDir(programFolder).filePath(QString::fromLatin1(kSystemInstallMarkerName)));
#ifdef Q_OS_WIN
  const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#else
  const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
#endif
  ProgramDataPlace place = ChooseProgramDataPlace(
      programFolder, !marker && CanWriteFolder(programFolder), marker, dataHome, QDir::homePath());
#ifdef Q_OS_WIN
  place.settingsFolder = place.folder;
#else
  place.settingsFolder =
      SettingsFolderFor(place, qEnvironmentVariable("XDG_CONFIG_HOME"), QDir::homePath());
#endif
  return place;
}

QString SystemDemonstrationBackup(const QString& programFolder) {
  return QDir::cleanPath(
      QDir(programFolder).filePath(QStringLiteral(RGM_SYSTEM_DATA_FROM_PROGRAM)) +
      QStringLiteral("/Dernière Sauvegarde.qz5"));
}

namespace {

class RealMessageBoxes final : public MessageBoxes {
 public:
  MessageAnswer Show(const MessageRequest& r) override {
    QMessageBox box;
    box.setWindowTitle(r.title);
    box.setText(QString(r.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    switch (r.icon) {
      case MessageIcon::kInformation:
        box.setIcon(QMessageBox::Information);
        break;
      case MessageIcon::kWarning:
        box.setIcon(QMessageBox::Warning);
        break;
      case MessageIcon::kError:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    if (r.buttons == MessageButtons::kYesNo) {
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box.setDefaultButton(QMessageBox::No);
      box.setEscapeButton(QMessageBox::No);
    } else {
      box.setStandardButtons(QMessageBox::Ok);
    }
    box.setWindowModality(Qt::ApplicationModal);
    if (r.systemModal) box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    const int pressed = box.exec();
    if (r.buttons == MessageButtons::kOk) return MessageAnswer::kOk;
    return pressed == QMessageBox::Yes ? MessageAnswer::kYes : MessageAnswer::kNo;
  }
};

class RealFileDialogs final : public FileDialogs {
 public:
  QString GetOpenFileName(const FileDialogRequest& r) override {
    return QFileDialog::getOpenFileName(nullptr, r.title, StartPath(r), ToQtFilter(r.filters));
  }
  QString GetSaveFileName(const FileDialogRequest& r) override {
    return QFileDialog::getSaveFileName(nullptr, r.title, StartPath(r), ToQtFilter(r.filters),
                                        nullptr, QFileDialog::DontConfirmOverwrite);
  }

 private:
  static QString StartPath(const FileDialogRequest& r) {
    if (r.fileName.isEmpty()) return r.initialFolder;
    if (r.initialFolder.isEmpty()) return r.fileName;
    return QDir(r.initialFolder).filePath(r.fileName);
  }
};

class RealShell final : public Shell {
 public:
  bool Open(const QString& pathOrUrl) override {
    const QUrl url = pathOrUrl.startsWith(QStringLiteral("http://")) ||
                             pathOrUrl.startsWith(QStringLiteral("https://"))
                         ? QUrl(pathOrUrl)
                         : QUrl::fromLocalFile(pathOrUrl);
    return QDesktopServices::openUrl(url);
  }
  bool StartDetached(const QString& program, const QStringList& arguments) override {
    return QProcess::startDetached(program, arguments);
  }
};

// Plays the compiled-in WAV with one QSoundEffect, loaded on the first click.
// With no audio device the effect stays silent: play() only queues the sound,
// so a click never waits and never reports an error. The effect belongs to
// the application and goes with it: Qt Multimedia's sample cache must outlive
// it, which a process-lifetime effect would not ensure at exit.
class RealSound final : public Sound {
 public:
  void PlayClick() override {
    if (!effect_) {
      if (created_) return;  // the application that owned it has ended
      created_ = true;
      InitPlatformResources();
      // Owned by the application: the sound system must let it go while the
      // application still exists, never after it (at the process's exit).
      effect_ = new QSoundEffect(QCoreApplication::instance());
      effect_->setSource(QUrl(QStringLiteral("qrc:/rgm/click.wav")));
    }
    if (effect_->status() == QSoundEffect::Error) return;
    effect_->play();
  }

 private:
  QPointer<QSoundEffect> effect_;
  bool created_ = false;
};

class RealSystem final : public System {
 public:
  QString UserName() override {
#ifdef Q_OS_UNIX
    if (const passwd* pw = getpwuid(geteuid()); pw != nullptr && pw->pw_name != nullptr) {
      return QString::fromLocal8Bit(pw->pw_name);
    }
    return qEnvironmentVariable("USER");
#else
    return qEnvironmentVariable("USERNAME");
#endif
  }
  QString ProgramFolder() override {
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
  }
  QString DesktopFolder() override {
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  }
  QString HomeFolder() override { return QDir::homePath(); }
  ProgramDataPlace ProgramData() override { return ProgramDataPlaceOf(ProgramFolder()); }
};

class RealInstanceLock final : public InstanceLock {
 public:
  bool Acquire(const QString& name, const QString& dataFolder) override {
    QDir().mkpath(dataFolder);
    lock_ = std::make_unique<QLockFile>(InstanceLockPath(name, dataFolder));
    lock_->setStaleLockTime(0);  // stale only when its process is gone
    if (lock_->tryLock(0)) return true;
    const bool heldByAnother = lock_->error() == QLockFile::LockFailedError;
    lock_.reset();
    return !heldByAnother;
  }
  void Release() override {
    if (lock_) lock_->unlock();
    lock_.reset();
  }

 private:
  std::unique_ptr<QLockFile> lock_;
};

class RealProgramEnd final : public ProgramEnd {
 public:
  explicit RealProgramEnd(InstanceLock* lock) : lock_(lock) {}
  void EndProgram(int exitCode) override {
    if (lock_ != nullptr) lock_->Release();
    if (QThread::currentThread()->loopLevel() > 0) {
      QCoreApplication::exit(exitCode);  // leaves every running event loop
      // A wait of the start-up runs before the main loop: that loop starts
      // afterwards and must end at once.
      QTimer::singleShot(0, QCoreApplication::instance(),
                         [exitCode] { QCoreApplication::exit(exitCode); });
      return;
    }
    std::exit(exitCode);
  }

 private:
  InstanceLock* lock_;
};

class RealConnection final : public Connection {
 public:
  bool InternetConnected(const QString& host) override {
    if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
      switch (QNetworkInformation::instance()->reachability()) {
        case QNetworkInformation::Reachability::Online:
          return true;
        case QNetworkInformation::Reachability::Disconnected:
          return false;
        default:
          break;
      }
    }
    return HostAnswers(host);
  }

 private:
  static bool HostAnswers(const QString& host) {
    if (host.isEmpty()) return false;
    QEventLoop loop;
    bool found = false;
    const int id = QHostInfo::lookupHost(host, &loop, [&](const QHostInfo& info) {
      found = info.error() == QHostInfo::NoError && !info.addresses().isEmpty();
      loop.quit();
    });
    QTimer::singleShot(kLookupMs, &loop, &QEventLoop::quit);
    loop.exec();
    QHostInfo::abortHostLookup(id);
    return found;
  }
  static constexpr int kLookupMs = 5000;
};

}  // namespace

QString InstanceLockPath(const QString& name, const QString& dataFolder) {
  return QDir(dataFolder).filePath(name + QStringLiteral(".lock"));
}

std::unique_ptr<InstanceLock> NewInstanceLock() { return std::make_unique<RealInstanceLock>(); }

namespace {

Platform MakeReal() {
  static RealMessageBoxes messages;
  static RealFileDialogs dialogs;
  static RealShell shell;
  static RealSound sound;
  static RealSystem system;
  static RealInstanceLock instance;
  static RealProgramEnd end(&instance);
  static RealConnection connection;
  return Platform{&messages, &dialogs, &shell,           &sound,     &system,
                  &instance, &end,     &SystemPrinter(), &connection};
}

Platform& Current() {
  static Platform current = MakeReal();
  return current;
}

}  // namespace

Platform RealServices() {
  static const Platform real = MakeReal();
  return real;
}

Platform& Services() { return Current(); }

Platform InstallServices(const Platform& services) {
  Platform previous = Current();
  Current() = services;
  return previous;
}

}  // namespace rgm
