// The maker's web server as the updater's window and end-to-end tests see
// it: a folder served on 127.0.0.1 that publishes one main program at
// "/pourMAJ/<program name>" with a signature made by a throwaway key.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "updater/tests/local_servers.h"
#include "updater/tests/signing_kit.h"

namespace rgm::testing {

enum class SignatureKind {
  kGood,       // hashed signature by the site's key
  kLegacy,     // legacy signature of the file itself by the site's key
  kNone,       // no signature file (the server answers 404)
  kTampered,   // a good signature, then one byte of the program changed
  kOtherKey,   // signed by another key
  kGarbage,    // a signature file that is not a signature
  kOtherName,  // a good signature of the same bytes, made under another file name
};

class UpdateSite {
 public:
  // Makes the keys and starts the server; false when something failed.
  bool Start();
  void Stop() { server_.Stop(); }
  QString base() const { return server_.base(); }
  // The public key the update program must be given.
  QString publicKey() const { return QString::fromStdString(key_.publicKeyLine); }
  // Publishes a copy of `program` with a signature of `kind`.
  void Publish(const QString& program, SignatureKind kind);
  // Removes the published program and its signature.
  void Unpublish();

 private:
  QString ProgramPath() const;
  QTemporaryDir folder_;
  SigningKey key_;
  SigningKey otherKey_;
  LocalWebServer server_;
};

QByteArray ReadAll(const QString& path);
// Copies a program file, replacing `to`, executable by its owner.
bool CopyProgram(const QString& from, const QString& to);

}  // namespace rgm::testing
