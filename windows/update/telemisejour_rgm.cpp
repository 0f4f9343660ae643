/*
 * Drives the update window. Load sets the folders and then either leaves at once for a system
 * install or creates two downloaders and starts fetching the main program. When the program
 * download finishes, the signature download starts; when that finishes, the downloaded file is
 * read once and checked against the public key. Only those bytes are kept in verifiedDownload_,
 * judged by version and written over the installed program. Failures end in Refuse, OnError or
 * OnTransportFailed, which update Label3; the first two start the Timer1 countdown, whose last
 * tick calls Exit, and ended_ keeps Exit from starting the main program twice.
 */
#include "windows/update/telemisejour_rgm.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <span>

#include "fileinfo/executable_image.h"
#include "fileinfo/file_info.h"
#include "fileinfo/version_block.h"
#include "platform/platform.h"
#include "updater/downloader.h"
#include "updater/proxy_rules.h"
#include "updater/replace_file.h"
#include "updater/update_rules.h"

namespace rgm {
namespace {

QString Text(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

FileInfo InfoOf(const QString& path) {
  return GetFileInfo(ToPath(path).string(), FileSizePattern::kUpdateProgram);
}

QString MainProgramName() { return ExecutableName(QStringLiteral("Ragouminette")); }

// Reads the version resource from the bytes in memory, so the version judged is that of the very
// bytes that were verified, not of the file on disk.
VersionStrings VersionStringsOf(const QByteArray& bytes) {
  MemorySource source(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                    static_cast<std::size_t>(bytes.size())));
  return ReadVersionStrings(ReadVersionResource(source));
}

// A system install: the package manager owns the programs.
const QString kSystemInstallTitle = QStringLiteral("Mise à Jour de Ragouminette...");
const QStringList kSystemInstallLines = {
    QStringLiteral("Ragouminette a été installé par le Gestionnaire de Paquets de votre Système."),
    QStringLiteral("Ses Mises à Jour arrivent avec les Mises à Jour des Paquets de votre Système."),
    QStringLiteral("Ragouminette va Démarrer...")};

// The proxy server of the user's internet settings, "" for a direct
// connection.
std::string UserProxyServer() {
  // When read.fromVariables is set, the lower- and upper-case proxy variables decide. Otherwise
  // the stored auto-config address, enable flag and server are used. GetProxyServer reduces either
  // form to one server string.
  const ProxySettings read = Services().proxy->Read();
  const InternetSettings settings =
      read.fromVariables
          ? InternetSettingsFromProxyVariables(read.httpProxyLower, read.httpProxyUpper)
          : InternetSettings{read.autoConfigUrl, read.proxyEnable, read.proxyServer};
  return GetProxyServer(settings);
}

}  // namespace

TeleMiseJourRGM::TeleMiseJourRGM(UpdateSettings settings, QWidget* parent)
    : QWidget(parent), settings_(std::move(settings)) {
  // The form must exist before the connects below, which use its pointers. The downloaders are
  // connected only in Load.
  form_ = BuildTeleMiseJourForm(this, settings_.tickMs);
  connect(form_.Command1, &QPushButton::clicked, this, [this] { StartDownload(); });
  connect(form_.Command3, &QPushButton::clicked, this, [this] { Exit(); });
  connect(form_.Command2, &QPushButton::clicked, this, [this] { OnCommand2(); });
  connect(form_.Command4, &QPushButton::clicked, this, [this] { OnCommand4(); });
  connect(form_.Timer1, &QTimer::timeout, this, [this] { OnTimer1(); });
}

TeleMiseJourRGM::~TeleMiseJourRGM() = default;

QString TeleMiseJourRGM::ProgramPath() const { return BaseFolder + MainProgramName(); }
QString TeleMiseJourRGM::DownloadPath() const {
  return BaseFolder + QStringLiteral("pourMAJ/") + MainProgramName();
}
QString TeleMiseJourRGM::SignaturePath() const {
  return DownloadPath() + QStringLiteral(".minisig");
}

void TeleMiseJourRGM::SetStatus(const QString& text) { form_.Label3->setText(text); }

void TeleMiseJourRGM::Load() {
  programFolder_ = Services().system->ProgramFolder();
  // ProgramPath and DownloadPath append names directly to BaseFolder, so it carries the trailing
  // separator that programFolder_ lacks. Before Load, BaseFolder is empty and those paths are bare
  // names.
  BaseFolder = programFolder_ + u'/';
  form_.Text2->setPlainText(ProgramPath());
  if (Services().system->ProgramData().systemInstall) {
    LeaveSystemInstall();
    return;
  }
  SetStatus(Text(update::kReadyText));
  // Cleans up what an interrupted replacement left beside the program before a new download can
  // lead to another replacement.
  RemoveLeftoverReplacements(ToPath(ProgramPath()));

  // The proxy is read once and shared by both downloaders.
  const std::string proxy = UserProxyServer();
  programDownloader_ = new CDownloaderRGM(programFolder_, proxy, this);
  programDownloader_->SetTimeouts(settings_.connectTimeoutMs, settings_.transferTimeoutMs);
  programDownloader_->setObjectName(QStringLiteral("programDownloader"));
  connect(programDownloader_, &CDownloaderRGM::Begin, this,
          [this](const QString&, const QString&, qint32 length) { OnBegin(length); });
  connect(programDownloader_, &CDownloaderRGM::DataReceived, this,
          [this](const QString&, const QString&, qint32 length, qint32 step) {
            OnDataReceived(length, step);
          });
  connect(programDownloader_, &CDownloaderRGM::Error, this,
          [this](const QString&, const QString& message, qint32 code) { OnError(message, code); });
  connect(programDownloader_, &CDownloaderRGM::Finished, this, [this] { OnProgramFinished(); });
  connect(programDownloader_, &CDownloaderRGM::TransportFailed, this,
          [this] { OnTransportFailed(); });

  signatureDownloader_ = new CDownloaderRGM(programFolder_, proxy, this);
  signatureDownloader_->setObjectName(QStringLiteral("signatureDownloader"));
  // A signature file is a few hundred bytes; only its first 64 KiB are read.
  signatureDownloader_->SetSizeLimit(64 * 1024);
  signatureDownloader_->SetTimeouts(settings_.connectTimeoutMs, settings_.transferTimeoutMs);
  connect(signatureDownloader_, &CDownloaderRGM::Finished, this, [this] { OnSignatureFinished(); });
  connect(signatureDownloader_, &CDownloaderRGM::Error, this, [this] { OnSignatureError(); });
  // When the signature transfer breaks, the program file is already on disk but not yet verified,
  // so it is deleted before the offline status is shown.
  connect(signatureDownloader_, &CDownloaderRGM::TransportFailed, this, [this] {
    QFile::remove(DownloadPath());
    OnTransportFailed();
  });

  StartDownload();
}

void TeleMiseJourRGM::LeaveSystemInstall() {
  form_.Command1->hide();
  form_.Command2->setEnabled(false);
  SetStatus(JoinLines(kSystemInstallLines));
  Services().messages->Show({kSystemInstallTitle, JoinLines(kSystemInstallLines),
                             MessageIcon::kInformation, MessageButtons::kOk, false});
  // The main program is started only if it exists; the update program ends with code 0 either way.
  if (QFileInfo::exists(ProgramPath())) Services().shell->StartDetached(ProgramPath(), {});
  ended_ = true;
  Services().end->EndProgram(0);
}

void TeleMiseJourRGM::StartDownload() {
  form_.Command3->hide();
  form_.Command1->setEnabled(false);
  form_.Command2->setEnabled(true);
  SetStatus(Text(update::kStartedText));
  // received_ restarts at zero and any earlier verified bytes are dropped, so a download started
  // again after Exit or a cancel is judged on its own.
  received_ = 0;
  verifiedDownload_.reset();
  programDownloader_->GetFile(DownloadAddress(settings_, MainProgramName()), QString(), true);
}

void TeleMiseJourRGM::OnBegin(qint32 contentLength) {
  received_ = 0;
  // ProgressFor with 0 received sets the bar's maximum from the announced length before any data
  // arrives.
  update::ProgressDisplay display = update::ProgressFor(0, contentLength);
  form_.ProgressBar1->setRange(0, display.maximum);
  form_.ProgressBar1->setValue(0);
  form_.ProgressBar1->show();
  form_.Label1->setText(QString());
  form_.Label1->show();
}

void TeleMiseJourRGM::OnDataReceived(qint32 contentLength, qint32 stepLength) {
  SetStatus(Text(update::kReceivingText));
  // received_ sums the step lengths, so the bar and its text are recomputed from the running total
  // rather than from the last step alone.
  received_ += stepLength;
  update::ProgressDisplay display = update::ProgressFor(received_, contentLength);
  form_.ProgressBar1->setRange(0, display.maximum);
  form_.ProgressBar1->setValue(display.value);
  form_.Label1->setText(Text(display.text));
}

void TeleMiseJourRGM::OnError(const QString& message, qint32 code) {
  form_.ProgressBar1->hide();
  form_.Label1->hide();
  SetStatus(Text(update::FailureText(code, message.toStdString())));
  StartCountdown();
}

void TeleMiseJourRGM::StartCountdown() {
  form_.Label10->show();
  form_.Timer1->start();
}

// Unlike OnError, no countdown starts here. Command3 is shown enabled so the user leaves by hand.
void TeleMiseJourRGM::OnTransportFailed() {
  SetStatus(Text(update::kOfflineText));
  form_.Command1->hide();
  form_.Command3->setEnabled(true);
  form_.Command3->show();
}

void TeleMiseJourRGM::OnProgramFinished() {
  // A leftover signature is removed first, so the file read later is the one just fetched. Its
  // address is the program's URL as the downloader reports it, plus .minisig.
  QFile::remove(SignaturePath());
  signatureDownloader_->GetFile(programDownloader_->URL() + QStringLiteral(".minisig"),
                                SignaturePath(), true);
}

void TeleMiseJourRGM::OnSignatureError() {
  // Any Error from the signature transfer counts as a missing signature.
  Refuse(Text(update::SignatureFailureReason(SignatureVerdict::kMissing)));
}

void TeleMiseJourRGM::OnSignatureFinished() {
  QFile signatureFile(SignaturePath());
  QByteArray signature;
  // At most 64 KiB is read, matching the downloader's size limit. A file that cannot be opened
  // leaves the signature empty.
  if (signatureFile.open(QIODevice::ReadOnly)) signature = signatureFile.read(64 * 1024);
  signatureFile.close();
  // The signature file is deleted before any check, so it never remains after this call, whatever
  // the verdict.
  QFile::remove(SignaturePath());
  QFile download(DownloadPath());
  if (!download.open(QIODevice::ReadOnly)) {
    Refuse(Text(update::kDownloadUnreadableReason));
    return;
  }
  QByteArray bytes = download.readAll();
  download.close();
  // The check takes the public key, the signature, the bytes and the expected file name. Any
  // verdict other than kValid refuses the download.
  SignatureVerdict verdict = VerifyDetachedSignature(
      settings_.publicKey.toStdString(), std::string_view(signature.constData(), signature.size()),
      std::string_view(bytes.constData(), bytes.size()), MainProgramName().toStdString());
  if (verdict != SignatureVerdict::kValid) {
    Refuse(Text(update::SignatureFailureReason(verdict)));
    return;
  }
  const VersionStrings strings = VersionStringsOf(bytes);
  downloadedProduct_ = strings.productName;
  DownloadedVersion = strings.fileVersion;
  // Only now do the bytes become verifiedDownload_. CompareVersions and InstallDownload act on
  // these bytes and never read the file again.
  verifiedDownload_ = std::move(bytes);
  ShowDownloadSaved(programDownloader_->Target());
}

void TeleMiseJourRGM::Refuse(const QString& reason) {
  // Both files are deleted and the held bytes dropped, so a later CompareVersions or
  // InstallDownload finds nothing to act on. The installed program is not touched.
  QFile::remove(DownloadPath());
  QFile::remove(SignaturePath());
  verifiedDownload_.reset();
  form_.ProgressBar1->hide();
  form_.Label1->hide();
  form_.Command2->setEnabled(false);
  SetStatus(Text(update::RefusedText(reason.toStdString())));
  StartCountdown();
}

void TeleMiseJourRGM::ShowDownloadSaved(const QString& target) {
  form_.Label2->setText(target);
  form_.Label1->hide();
  SetStatus(Text(update::kDoneText));
  form_.Command3->show();
  form_.Command2->setEnabled(false);
  CompareVersions();
}

void TeleMiseJourRGM::CompareVersions() {
  if (!verifiedDownload_) return;
  FileInfo installed = InfoOf(ProgramPath());
  // A missing installed program counts as an empty version string, so InstalledVersion is always
  // set before it is dereferenced below.
  InstalledVersion = installed.ExistFile ? installed.FileVersion : std::string();
  const std::string downloaded = DownloadedVersion.value_or(std::string());
  const update::DownloadVerdict verdict =
      update::JudgeDownload(*InstalledVersion, downloadedProduct_, downloaded);
  switch (verdict) {
    case update::DownloadVerdict::kNewer:
      InstallDownload();
      return;
    case update::DownloadVerdict::kSame:
      verifiedDownload_.reset();
      SetStatus(Text(update::UpToDateText(downloaded)));
      // When the versions are the same, the bytes are dropped and the countdown runs on to Exit,
      // which starts the unchanged program.
      form_.Timer1->start();
      return;
    case update::DownloadVerdict::kOlder:
    case update::DownloadVerdict::kOtherProduct:
    case update::DownloadVerdict::kNoVersion:
      Refuse(Text(update::DownloadRefusalReason(verdict, *InstalledVersion, downloadedProduct_,
                                                downloaded)));
      return;
  }
}

void TeleMiseJourRGM::InstallDownload() {
  if (!verifiedDownload_) return;
  bool replaced = false;
  {
    // The bytes are moved out and the optional is cleared before writing, so the download can be
    // installed only once. The local copy goes out of scope right after the write.
    const QByteArray bytes = std::move(*verifiedDownload_);
    verifiedDownload_.reset();
    replaced = ReplaceFileAtomically(ToPath(ProgramPath()),
                                     std::string_view(bytes.constData(), bytes.size()))
                   .ok();
  }
  if (!replaced) {
    Refuse(Text(update::kReplaceFailedReason));
    return;
  }

  // The file's information is read after the replacement, so the version shown is that of the file
  // just written.
  const QString installedPath = programFolder_ + u'/' + MainProgramName();
  form_.Text2->setPlainText(installedPath);
  FileInfo installed = InfoOf(installedPath);
  form_.Text1->setPlainText(installed.ExistFile ? QString::fromStdString(installed.FileVersion)
                                                : QString());
  form_.Label4->setText(QString::fromStdString(installed.FileVersion));
  SetStatus(Text(update::UpToDateText(installed.FileVersion)));
  // Pause runs a nested event loop, during which a Timer1 tick or a button could already have
  // called Exit. ended_ tells whether one did.
  Pause(5);
  if (ended_) return;
  Exit();
}

bool TeleMiseJourRGM::Exit() {
  // Command3, the countdown's last tick and InstallDownload all reach this method. The early
  // return keeps the main program from being started twice.
  if (ended_) return true;
  if (QFileInfo::exists(ProgramPath())) {
    Services().shell->StartDetached(ProgramPath(), {});
    ended_ = true;
    form_.Timer1->stop();
    Services().end->EndProgram(0);
    return true;
  }
  // The program has vanished: a system-modal error box is shown and the download starts over.
  // Returning false tells OnTimer1 to stop the countdown.
  MessageRequest box;
  box.title = Text(update::kDisappearedTitle);
  box.text = Text(update::kDisappearedText);
  box.icon = MessageIcon::kError;
  box.buttons = MessageButtons::kOk;
  box.systemModal = true;
  Services().messages->Show(box);
  StartDownload();
  return false;
}

void TeleMiseJourRGM::Pause(int steps) {
  QEventLoop loop;
  // The wait lasts steps times tickMs milliseconds; for example, 5 steps of 20 ms give 100 ms. The
  // loop keeps handling the window's events meanwhile.
  QTimer::singleShot(steps * settings_.tickMs, &loop, &QEventLoop::quit);
  loop.exec();
}

void TeleMiseJourRGM::OnTimer1() {
  form_.ProgressBar1->hide();
  // Label10 holds the count: from 5 the ticks show 4, 3, 2, 1 and 0, and only the tick that
  // reaches 0 calls Exit. When Exit returns false, the countdown stops and its digit is hidden.
  const int number = form_.Label10->text().toInt() - 1;
  form_.Label10->setText(QString::number(number));
  form_.Label10->show();
  if (number > 0) return;
  if (Exit()) return;
  form_.Label10->hide();
  form_.Timer1->stop();
}

void TeleMiseJourRGM::OnCommand2() {
  form_.Command1->setEnabled(true);
  form_.Command2->setEnabled(false);
  // The signature downloader's signals are blocked during its abort, so any signal the abort emits
  // reaches no slot and a cancel is not turned into a refusal.
  signatureDownloader_->blockSignals(true);
  signatureDownloader_->Abort();
  signatureDownloader_->blockSignals(false);
  programDownloader_->Abort();
  // The cancelled suffix is not added once the status already says done.
  if (form_.Label3->text() != Text(update::kDoneText)) {
    SetStatus(form_.Label3->text() + Text(update::kCancelledSuffix));
  }
  // The download in pourMAJ is deleted, while the installed program is left as it is.
  QFile::remove(DownloadPath());
}

void TeleMiseJourRGM::OnCommand4() {
  // Text2 briefly shows each path examined. Text1 ends with the download's dump, which replaces
  // the installed one's, and Label6 compares the two FileVersions.
  form_.Text2->setPlainText(programFolder_ + u'/' + MainProgramName());
  FileInfo installed = InfoOf(form_.Text2->toPlainText());
  form_.Text1->setPlainText(QString::fromStdString(FileInfoDump(installed)));
  form_.Label4->setText(QString::fromStdString(installed.FileVersion));
  form_.Text2->setPlainText(programFolder_ + QStringLiteral("/pourMAJ/") + MainProgramName());
  FileInfo downloaded = InfoOf(form_.Text2->toPlainText());
  form_.Text1->setPlainText(QString::fromStdString(FileInfoDump(downloaded)));
  form_.Label5->setText(QString::fromStdString(downloaded.FileVersion));
  form_.Label6->setText(Text(update::DiagnosticVerdict(form_.Label4->text().toStdString(),
                                                       form_.Label5->text().toStdString())));
}

}  // namespace rgm
