// TeleMiseJourRGM, the one window of the update program Updoria.
//
// Load removes what an interrupted replacement left beside the main program,
// then downloads the main program from the maker's server into the
// "pourMAJ" folder beside the update program, then its detached signature
// (the same address + ".minisig"). The download is read once: those bytes are
// checked and those bytes are installed. Only a download whose signature the
// program's public key accepts and whose signed comment names the program's
// file goes further; its version block must then name the product
// Ragouminette at a version above the installed one: it replaces the
// installed program in one atomic step, the update program pauses five steps
// and starts the main program. The same version is reported up to date. A
// refused download (bad signature, another file, another product, a lower or
// unreadable version) is deleted and the installed program is left byte for
// byte; the window says why and counts down to Exit, which starts the
// installed program. A server that stays silent past the timeouts of the
// settings counts as a broken connection.
//
// All services of the system (program folder, proxy settings, message box,
// starting a program, ending the program) come from Services(), so that tests
// run the window with the platform doubles. Both downloads go through the
// proxy server of the user's settings, read once when Load starts them.
#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>
#include <optional>
#include <string>

#include "updater/signature_check.h"
#include "updater/update_settings.h"
#include "windows/update/telemisejour_form.h"

namespace rgm {

class CDownloaderRGM;

class TeleMiseJourRGM : public QWidget {
  Q_OBJECT

 public:
  // Builds the form; nothing is downloaded before Load.
  explicit TeleMiseJourRGM(UpdateSettings settings, QWidget* parent = nullptr);
  ~TeleMiseJourRGM() override;

  const TeleMiseJourForm& form() const { return form_; }

  // Sets the folders, the "Mise à Jour Prête" status, creates the
  // downloader (which reads the proxy settings) and runs StartDownload. In a
  // system install (the package manager owns the programs) nothing is
  // downloaded or replaced: the window and a message box say that updates
  // come with the system's package updates, then the main program is started
  // and the update program ends.
  void Load();

  // Hides "Sortir", disables "Télécharger", enables "Annuler" and starts the
  // download of the main program.
  void StartDownload();
  // Judges the verified download's version block against the installed
  // program's FileVersion (update::JudgeDownload): the same version shows the
  // up-to-date status and starts the countdown, a higher one installs, any
  // other verdict refuses the download. Without a verified download it does
  // nothing.
  void CompareVersions();
  // Replaces the installed program by the verified download, shows its
  // version, pauses and runs Exit. Without a verified download it does
  // nothing.
  void InstallDownload();
  // Starts the installed main program and ends the update program; without
  // an installed program, says it has disappeared and downloads again.
  // Returns true when the update program was ended.
  bool Exit();
  // Keeps handling events for `steps` countdown steps.
  void Pause(int steps);

 private:
  void LeaveSystemInstall();
  void OnBegin(qint32 contentLength);
  void OnDataReceived(qint32 contentLength, qint32 stepLength);
  void OnError(const QString& message, qint32 code);
  void OnProgramFinished();
  void OnSignatureFinished();
  void OnSignatureError();
  void OnTransportFailed();
  void OnTimer1();
  void OnCommand2();
  void OnCommand4();
  void ShowDownloadSaved(const QString& target);
  void Refuse(const QString& reason);
  void StartCountdown();
  void SetStatus(const QString& text);

  QString ProgramPath() const;    // the installed main program
  QString DownloadPath() const;   // the download in "pourMAJ"
  QString SignaturePath() const;  // its signature beside it

  UpdateSettings settings_;
  TeleMiseJourForm form_;
  QString programFolder_;  // without final separator
  QString BaseFolder;      // programFolder_ + "/"
  std::optional<std::string> InstalledVersion;
  std::optional<std::string> DownloadedVersion;
  CDownloaderRGM* programDownloader_ = nullptr;
  CDownloaderRGM* signatureDownloader_ = nullptr;
  // The download as read once and verified, until it is installed or refused.
  std::optional<QByteArray> verifiedDownload_;
  std::string downloadedProduct_;  // ProductName of its version block
  qint64 received_ = 0;
  bool ended_ = false;
};

}  // namespace rgm
