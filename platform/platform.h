// The services the programs ask of the operating system and of the window
// toolkit. Every service is a small interface with one real implementation
// (platform.cpp) and one test double (test_doubles.h). The windows reach the
// services only through Services(), so that a test can put its doubles in
// place and never blocks on a dialog, a sound or a second process.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <memory>

class QTextDocument;
class QPagedPaintDevice;

namespace rgm {

// ---- Message boxes --------------------------------------------------------

enum class MessageIcon { kInformation, kWarning, kError };
enum class MessageButtons { kOk, kYesNo };
enum class MessageAnswer { kOk, kYes, kNo };

// One message box as the program asks for it. `text` holds the lines joined by
// carriage return and line feed (JoinLines). A system-modal box is shown as an
// application-modal one.
struct MessageRequest {
  QString title;
  QString text;
  MessageIcon icon = MessageIcon::kInformation;
  MessageButtons buttons = MessageButtons::kOk;
  bool systemModal = false;
};

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Shows the box, waits for the user and returns the button pressed: kOk for
  // an OK box, kYes or kNo for a Yes/No box (closing it counts as kNo).
  virtual MessageAnswer Show(const MessageRequest& request) = 0;
};

// The lines joined by "\r\n", as the program's messages are written.
QString JoinLines(const QStringList& lines);

// ---- File dialogs ---------------------------------------------------------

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

// ---- Shell ----------------------------------------------------------------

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

// ---- Sound ----------------------------------------------------------------

class Sound {
 public:
  virtual ~Sound() = default;
  // Plays the program's short click sound asynchronously and returns at once.
  // When no sound can be played the call is silent: never an error, never a
  // wait, never a default system sound.
  virtual void PlayClick() = 0;
};

// The bytes of the program's click sound, a short WAV compiled into the program.
QByteArray ClickSoundWav();

// ---- Where the program keeps its data -------------------------------------

// The program keeps beside itself its data folder "RecettesQZ" (with its
// backups), the folders "Vds" and "pourMAJ" and the help switch files: that
// place is its program data folder.
struct ProgramDataPlace {
  QString folder;  // without trailing separator
  // True when the programs belong to the system (a package installed them, or
  // their folder cannot be written): the data then live in the user's own
  // folder, and the program files are never replaced by the programs.
  bool systemInstall = false;
  // Where the help switch files lie: `folder` itself, except on a system
  // install where the user's settings folder holds them (SettingsFolderFor).
  // Empty stands for `folder`.
  QString settingsFolder;
};

// The settings folder of `place`: `place.folder` unless it is a system
// install, then `xdgConfigHome`/Ragouminette, with `homeFolder`/.config
// standing for an `xdgConfigHome` that is empty or not absolute.
QString SettingsFolderFor(const ProgramDataPlace& place, const QString& xdgConfigHome,
                          const QString& homeFolder);

// The file a system package puts beside the programs: the package manager
// owns that folder, even for a user (root) who could write in it.
inline constexpr char kSystemInstallMarkerName[] = "installation-systeme";

// The rule: a program folder that can be written and that holds no package
// marker is its own program data folder. Otherwise the program data folder
// is `xdgDataHome`/Ragouminette, with `homeFolder`/.local/share standing for
// an `xdgDataHome` that is empty or not absolute.
ProgramDataPlace ChooseProgramDataPlace(const QString& programFolder, bool programFolderWritable,
                                        bool packageMarker, const QString& xdgDataHome,
                                        const QString& homeFolder);

// True when the process may create files in `folder` (checked without
// writing anything there).
bool CanWriteFolder(const QString& folder);

// The rule applied to the real program folder: looks for the package marker
// in it, checks whether it can be written, and reads XDG_DATA_HOME (on
// Windows, the local application data folder stands for it); the settings
// folder from XDG_CONFIG_HOME (on Windows, the program data folder).
ProgramDataPlace ProgramDataPlaceOf(const QString& programFolder);

// The automatic backup that a system package installs as the demonstration
// catalogue, found from the folder of the programs (the package's own
// layout); each user's first start copies it into their program data folder.
QString SystemDemonstrationBackup(const QString& programFolder);

// ---- System ---------------------------------------------------------------

class System {
 public:
  virtual ~System() = default;
  // The login name of the user running the process; empty when unknown.
  virtual QString UserName() = 0;
  // The folder of the running executable, without trailing separator.
  virtual QString ProgramFolder() = 0;
  // The user's desktop folder (XDG desktop folder here), without trailing
  // separator.
  virtual QString DesktopFolder() = 0;
  // The user's home folder, without trailing separator.
  virtual QString HomeFolder() = 0;
  // Where the program keeps its data (ProgramDataPlaceOf the program folder).
  virtual ProgramDataPlace ProgramData() = 0;
};

// ---- Single instance --------------------------------------------------------

class InstanceLock {
 public:
  virtual ~InstanceLock() = default;
  // Takes the lock of the program `name` working on the data folder
  // `dataFolder` ("RecettesQZ") and keeps it until the process ends: the lock
  // file lies in that folder (created when missing), so one data folder has
  // one running program whatever the environment of each run. Returns false
  // when another running process holds it. A lock left by a process that no
  // longer runs is taken over. A lock file that cannot be created at all (a
  // folder that cannot be written) does not count as another instance.
  virtual bool Acquire(const QString& name, const QString& dataFolder) = 0;
  // Gives the lock back (also done when the process ends).
  virtual void Release() = 0;
};

// The lock file used for `name` in `dataFolder` (`name` + ".lock"), and a new
// real lock (the one of RealServices() is shared by the whole process).
QString InstanceLockPath(const QString& name, const QString& dataFolder);
std::unique_ptr<InstanceLock> NewInstanceLock();

// ---- End of the program -----------------------------------------------------

class ProgramEnd {
 public:
  virtual ~ProgramEnd() = default;
  // Ends the program with the exit code: the instance lock is given back
  // first. Inside the event loop, every running loop is left and the program
  // ends when control returns to it; a loop that runs before the main one (a
  // wait during the start-up) is left too, and the main loop ends as soon as
  // it starts. Before any loop runs, the process ends at once. A test double
  // only records the call, so callers return right after calling it and do
  // nothing more.
  virtual void EndProgram(int exitCode) = 0;
};

// ---- Printer ----------------------------------------------------------------

// How one document is printed.
struct PrintJob {
  QString name;  // the job's name in the print queue
  bool landscape = false;
  bool colour = true;  // false: monochrome
};

class Printer {
 public:
  virtual ~Printer() = default;
  // Prints the whole document as one job on the system's default printer,
  // in the job's orientation and colour mode. The page has 600-twip side
  // margins and 720-twip top and bottom margins (or the printer's own, when
  // wider); the document's layout (its text width) is scaled to fill the
  // printable width, and cut into pages of the printable height. Nothing is
  // added to the document: no header, no page number. Returns false when no
  // printer is installed or the job could not be sent to it.
  virtual bool Print(const QTextDocument& document, const PrintJob& job) = 0;
};

// The real printer service (Qt print support on the system's print spooler).
Printer& SystemPrinter();

// Lays `document` out on the pages of `device` as Print does on a printer's
// (the margins, the scale to the printable width, the cut into pages) and
// paints them; the device's page size and orientation are set by the caller.
// False when the document has no width or the device cannot be painted.
bool PaintDocumentPages(const QTextDocument& document, QPagedPaintDevice& device);

// ---- Internet connection ----------------------------------------------------

class Connection {
 public:
  virtual ~Connection() = default;
  // True when an Internet connection exists: the system's network
  // reachability when it knows (online or disconnected), otherwise a name
  // lookup of `host` that answers within a few seconds. The event loop keeps
  // running during the lookup; no error is reported, a failed lookup answers
  // false.
  virtual bool InternetConnected(const QString& host) = 0;
};

// ---- The current services ---------------------------------------------------

struct Platform {
  MessageBoxes* messages = nullptr;
  FileDialogs* dialogs = nullptr;
  Shell* shell = nullptr;
  Sound* sound = nullptr;
  System* system = nullptr;
  InstanceLock* instance = nullptr;
  ProgramEnd* end = nullptr;
  Printer* printer = nullptr;
  Connection* connection = nullptr;
};

// The services in use: the real ones unless a test installed others. Every
// pointer is set.
Platform& Services();

// Installs `services` (every pointer set) and returns the ones it replaces.
Platform InstallServices(const Platform& services);

// The real services (built once, kept until the process ends).
Platform RealServices();

// ---- Small helpers ----------------------------------------------------------

// A path for the core layers (UTF-8 on Linux, wide on Windows), and back.
std::filesystem::path ToPath(const QString& path);
QString FromPath(const std::filesystem::path& path);

// The file name of one of the two programs on this system: "Ragouminette" or
// "Updoria" on Linux, with ".exe" on Windows.
QString ExecutableName(const QString& baseName);

// 15 twips make a pixel at 96 dpi; Qt scales pixels for high-dpi screens.
constexpr int kTwipsPerPixel = 15;
int TwipsToPixels(int twips);
int PixelsToTwips(int pixels);

// The moment (ms since the epoch) at which a wait of `seconds` started at
// `nowMs` ends: the start is taken on the nearest whole second, so a wait of 1
// lasts between half a second and one and a half seconds.
qint64 WaitDeadlineMs(qint64 nowMs, int seconds);

// Waits `seconds` (see WaitDeadlineMs) while the event loop keeps running:
// clicks and timer ticks are handled during the wait.
void WaitSeconds(int seconds);

// Makes the toolkit's own texts French (the buttons of message boxes, the
// file dialogs): installs Qt's French translations from the toolkit's
// translation folder, whatever the user's locale. Returns false when they
// are not installed; the texts then stay as the toolkit has them.
bool InstallFrenchToolkitTexts();

}  // namespace rgm
