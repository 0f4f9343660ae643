/*
 * Provides test helpers and the UpdateSite methods that lay out a served folder. Start makes two
 * signing keys in a temporary folder and serves its site subfolder. Publish places one copy of a
 * program under site/pourMAJ with a signature chosen by SignatureKind, always unpublishing first
 * so that no signature from an earlier test lingers.
 */
#include "windows/update/tests/update_site.h"

#include <QDir>
#include <QFile>

#include "platform/platform.h"

namespace rgm::testing {

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  // A missing file reads as the text <absent>, so it never compares equal to an empty file.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<absent>");
}

bool CopyProgram(const QString& from, const QString& to) {
  // QFile::copy does not overwrite, so the target is removed first. The owner's read, write and
  // execute bits are added so the copy can be run.
  QFile::remove(to);
  if (!QFile::copy(from, to)) return false;
  return QFile::setPermissions(
      to, QFile::permissions(to) | QFile::ExeOwner | QFile::ReadOwner | QFile::WriteOwner);
}

bool UpdateSite::Start() {
  if (!folder_.isValid()) return false;
  key_ = MakeSigningKey(folder_.filePath(QStringLiteral("key")).toStdString());
  otherKey_ = MakeSigningKey(folder_.filePath(QStringLiteral("other")).toStdString());
  QDir(folder_.path()).mkpath(QStringLiteral("site/pourMAJ"));
  return server_.Start(folder_.filePath(QStringLiteral("site")));
}

QString UpdateSite::ProgramPath() const {
  return folder_.filePath(QStringLiteral("site/pourMAJ/") +
                          ExecutableName(QStringLiteral("Ragouminette")));
}

void UpdateSite::Unpublish() {
  QFile::remove(ProgramPath());
  QFile::remove(ProgramPath() + QStringLiteral(".minisig"));
}

void UpdateSite::Publish(const QString& program, SignatureKind kind) {
  Unpublish();
  CopyProgram(program, ProgramPath());
  const std::string file = ProgramPath().toStdString();
  switch (kind) {
    case SignatureKind::kGood:
    case SignatureKind::kTampered:
      SignFile(key_, file);
      break;
    case SignatureKind::kLegacy:
      SignFile(key_, file, /*legacy=*/true);
      break;
    case SignatureKind::kOtherKey:
      SignFile(otherKey_, file);
      break;
    case SignatureKind::kOtherName: {
      // The same bytes published as the update program and signed under its name.
      const QString copy = folder_.filePath(ExecutableName(QStringLiteral("Updoria")));
      CopyProgram(program, copy);
      // The signature is made over a copy named as the update program but written where the main
      // program's signature is expected, so its signed comment names the wrong file.
      SignFile(key_, copy.toStdString(), false, file + ".minisig");
      break;
    }
    case SignatureKind::kGarbage:
      WriteBytes(file + ".minisig", "untrusted comment: rien\nceci n'est pas une signature\n");
      break;
    case SignatureKind::kNone:
      break;
  }
  // Signing happens first, then the byte halfway through the file has bit 0x20 flipped, so the
  // published signature no longer matches the bytes.
  if (kind == SignatureKind::kTampered) {
    QByteArray bytes = ReadAll(ProgramPath());
    bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x20);
    QFile out(ProgramPath());
    if (out.open(QIODevice::WriteOnly)) out.write(bytes);
  }
}

}  // namespace rgm::testing
