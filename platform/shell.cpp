/*
 * Opens addresses and files through the desktop's default handlers and starts detached processes,
 * both through Qt's own calls.
 */
#include "platform/shell.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace rgm {
namespace {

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

}  // namespace

Shell& SystemShell() {
  static RealShell shell;
  return shell;
}

}  // namespace rgm
