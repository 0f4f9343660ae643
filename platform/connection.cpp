/*
 * Tests the Internet connection. It first asks Qt's network information backend for reachability.
 * When no backend loads, or it reports neither online nor disconnected, it falls back to a host
 * name lookup that waits at most 5 seconds. SystemConnection returns one static instance.
 */
#include "platform/connection.h"

#include <QEventLoop>
#include <QHostInfo>
#include <QNetworkInformation>
#include <QTimer>

namespace rgm {
namespace {

class RealConnection final : public Connection {
 public:
  bool InternetConnected(const QString& host) override {
    if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
      switch (QNetworkInformation::instance()->reachability()) {
        case QNetworkInformation::Reachability::Online:
          return true;
        case QNetworkInformation::Reachability::Disconnected:
          return false;
        // Unknown, site-only or local-only reachability falls through to the name lookup.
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
    // The lookup answer or the timer quits the loop, whichever comes first. abortHostLookup then
    // cancels a pending lookup so its callback cannot run after these locals are gone.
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

Connection& SystemConnection() {
  static RealConnection connection;
  return connection;
}

}  // namespace rgm
