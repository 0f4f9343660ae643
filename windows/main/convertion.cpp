/*
 * Runs the data steps of the main window one timer tick after they are asked for: each Start
 * method records its input and starts its own single-shot timer, whose slot calls the backup
 * operations with the data folder and the local time. Every later step first runs the start-up
 * check if it has not run yet, and the dataReady_ flag it sets, cleared by an import left pending
 * and set by a restored one, decides whether backup and exit touch the record files. Every outcome
 * reaches the user through ShowBackupMessage.
 */
#include "windows/main/convertion.h"

#include <QDateTime>

#include "platform/platform.h"

namespace rgm {

// Fills a struct tm by hand from Qt's local time: years counted from 1900, months from 0, and Qt's
// Monday-to-Sunday 1..7 folded by % 7 so Sunday (7) becomes 0 and Monday stays 1.
std::tm LocalNow() {
  const QDateTime now = QDateTime::currentDateTime();
  std::tm t{};
  t.tm_year = now.date().year() - 1900;
  t.tm_mon = now.date().month() - 1;
  t.tm_mday = now.date().day();
  t.tm_hour = now.time().hour();
  t.tm_min = now.time().minute();
  t.tm_sec = now.time().second();
  t.tm_wday = now.date().dayOfWeek() % 7;
  t.tm_yday = now.date().dayOfYear() - 1;
  // -1 tells a later mktime that daylight saving is unknown.
  t.tm_isdst = -1;
  return t;
}

void ShowBackupMessage(Platform& platform, const BackupMessage& message) {
  if (message.empty()) return;
  QStringList lines;
  for (const std::string& line : message.lines) lines << QString::fromStdString(line);
  platform.messages->Show({QString::fromStdString(message.title), JoinLines(lines),
                           MessageIcon::kWarning, MessageButtons::kOk, true});
}

namespace {

// Single-shot, so each Start runs its step once; a second Start while the timer is pending
// restarts the 100 ms wait instead of queueing another run.
QTimer* StepTimer(QObject* parent, const char* name, int intervalMs) {
  auto* t = new QTimer(parent);
  t->setObjectName(QString::fromLatin1(name));
  t->setInterval(intervalMs);
  t->setSingleShot(true);
  return t;
}

}  // namespace

Convertion2::Convertion2(WorkflowContext& context, QObject* parent)
    : QObject(parent), context_(context), form_(context.form) {
  setObjectName(QStringLiteral("Convertion2"));
  TimerStartup = StepTimer(this, "TimerStartup", 100);
  TimerRestore = StepTimer(this, "TimerRestore", 100);
  TimerBackup = StepTimer(this, "TimerBackup", 100);
  TimerExit = StepTimer(this, "TimerExit", 100);
  connect(TimerStartup, &QTimer::timeout, this, &Convertion2::StartupStep);
  connect(TimerRestore, &QTimer::timeout, this, &Convertion2::RestoreStep);
  connect(TimerBackup, &QTimer::timeout, this, &Convertion2::BackupStep);
  connect(TimerExit, &QTimer::timeout, this, &Convertion2::ExitStep);
}

void Convertion2::LoadConvertion() {
  if (context_.dataFolder.empty()) return;
  TimerStartup->start();
}

void Convertion2::StartImport(const QString& chosen) {
  if (context_.dataFolder.empty()) return;
  importSource_ = chosen;
  TimerRestore->start();
}

void Convertion2::StartBackup(std::function<void(const std::filesystem::path&)> afterBackup) {
  if (context_.dataFolder.empty()) return;
  // A second StartBackup before the timer fires replaces the callback, so only the last request's
  // follow-up runs.
  afterBackup_ = std::move(afterBackup);
  TimerBackup->start();
}

void Convertion2::StartExit() {
  if (context_.dataFolder.empty()) return;
  form_.Label8->hide();
  form_.MyFrame8->hide();
  TimerExit->start();
}

void Convertion2::ContinueStartup() { form_.Timer11->start(); }

void Convertion2::RunStartupCheck() {
  // Stopping a pending TimerStartup keeps a check run early by another step from being followed by
  // a second one; startupChecked_ makes later StartupStep calls return at once.
  TimerStartup->stop();
  lastStartup_ = StartupCheck(context_.dataFolder, LocalNow());
  startupChecked_ = true;
  dataReady_ = lastStartup_.dataReady;
}

void Convertion2::StartupStep() {
  if (startupChecked_ || context_.dataFolder.empty()) return;
  RunStartupCheck();
  ShowBackupMessage(context_.platform, StartupMessage(lastStartup_, context_.dataFolder));
  // After a restore that needs a reload, the step waits one second before starting Timer11.
  if (lastStartup_.action == StartupAction::kRestored && lastStartup_.startReloadTimer) {
    WaitSeconds(1);
  }
  if (lastStartup_.startReloadTimer) ContinueStartup();
}

bool Convertion2::EnsureStartupCheck() {
  // With no data folder the check is skipped and the result is dataReady_ as it stands, true
  // unless a step has changed it.
  StartupStep();
  return dataReady_;
}

void Convertion2::RestoreStep() {
  // The result is ignored: the import runs even when the start-up left the data not ready, and a
  // successful restore sets dataReady_ back to true.
  EnsureStartupCheck();
  lastImport_ = ImportBackup(ToPath(importSource_), context_.dataFolder, LocalNow());
  if (!lastImport_.restored) {
    // An import the next start must complete keeps the record files off-limits for the rest of
    // this run.
    if (lastImport_.pendingAtNextStart) dataReady_ = false;
    ShowBackupMessage(context_.platform, ImportMessage(lastImport_, ToPath(importSource_)));
    return;
  }
  dataReady_ = true;
  form_.Combo2->hide();
  form_.Combo3->hide();
  // The welcome panel moves to its fixed left position and keeps its current top.
  MoveTwips(form_.MyFrame5, kWelcomePanelLeftTwips, TopTwips(form_.MyFrame5));
  form_.MyFrame5->show();
  form_.MyFrame5->raise();
  WaitSeconds(1);
  ContinueStartup();
}

void Convertion2::BackupStep() {
  if (!EnsureStartupCheck()) {
    ShowBackupMessage(context_.platform, DataNotReadyMessage());
    return;
  }
  const BackupOutcome outcome = InternalBackup(context_.dataFolder, LocalNow());
  if (!outcome.Complete()) {
    ShowBackupMessage(context_.platform, InternalBackupMessage(outcome));
    return;
  }
  // The callback only ever receives a complete dated backup.
  if (afterBackup_) afterBackup_(outcome.file);
}

void Convertion2::ExitStep() {
  if (EnsureStartupCheck()) {
    lastExit_ = ExitPacking(context_.dataFolder, LocalNow());
    ShowBackupMessage(context_.platform, ExitMessage(lastExit_));
  }
  // The program ends in every case, whether packing ran, succeeded or was skipped.
  context_.platform.end->EndProgram(0);
}

}  // namespace rgm
