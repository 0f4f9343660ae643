// Real servers on 127.0.0.1 for the updater's Qt tests: the test web server
// (update_server.py) and a tinyproxy HTTP proxy with its own configuration.
// Each is stopped by Stop() or when it goes out of scope, even when the test
// failed; both also end by themselves if the test process dies.
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace rgm::testing {

// A port that was free a moment ago on 127.0.0.1.
quint16 FreeLocalPort();

class LocalWebServer {
 public:
  ~LocalWebServer() { Stop(); }
  // Serves the files of `root`; each request is logged to `logFile` when
  // given. Returns false when the server did not start within 30 seconds.
  bool Start(const QString& root, const QString& logFile = {});
  void Stop();
  // "http://127.0.0.1:<port>"
  QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }

 private:
  QProcess process_;
  quint16 port_ = 0;
};

class LocalProxy {
 public:
  ~LocalProxy() { Stop(); }
  // Starts tinyproxy on a free port, accepting clients from 127.0.0.1.
  bool Start();
  void Stop();
  // "http://127.0.0.1:<port>/", the form of an http_proxy variable.
  QString address() const { return QStringLiteral("http://127.0.0.1:%1/").arg(port_); }

 private:
  QTemporaryDir folder_;
  QProcess process_;
  quint16 port_ = 0;
};

}  // namespace rgm::testing
