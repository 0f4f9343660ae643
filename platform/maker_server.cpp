/*
 * Resolves the maker server's base address, environment first and then the build setting, and
 * derives full addresses and the host from it.
 */
#include "platform/maker_server.h"

#include <QUrl>

#include "platform/maker_build_settings.h"

namespace rgm {

QString MakerServer() {
  QString server = qEnvironmentVariable("RGM_MAKER_SERVER");
  if (server.isEmpty()) server = QString::fromUtf8(kBuildMakerServer);
  while (server.endsWith(u'/')) server.chop(1);
  return server;
}

QString MakerAddress(const QString& path) { return MakerServer() + path; }

QString MakerHost() { return QUrl(MakerServer()).host(); }

}  // namespace rgm
