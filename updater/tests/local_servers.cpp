#include "updater/tests/local_servers.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace rgm::testing {
namespace {

QString ServerScript() { return QStringLiteral(RGM_UPDATER_TEST_DIR "/update_server.py"); }

void StopProcess(QProcess& process) {
  if (process.state() == QProcess::NotRunning) return;
  process.terminate();
  if (!process.waitForFinished(3000)) {
    process.kill();
    process.waitForFinished(3000);
  }
}

bool WaitForLine(QProcess& process, const QByteArray& prefix, QByteArray* rest) {
  QDeadlineTimer deadline(30000);
  while (!deadline.hasExpired()) {
    if (process.canReadLine()) {
      QByteArray line = process.readLine().trimmed();
      if (line.startsWith(prefix)) {
        *rest = line.mid(prefix.size());
        return true;
      }
      continue;
    }
    if (process.state() == QProcess::NotRunning) return false;
    process.waitForReadyRead(100);
  }
  return false;
}

}  // namespace

quint16 FreeLocalPort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

bool LocalWebServer::Start(const QString& root, const QString& logFile) {
  QStringList arguments{ServerScript(), QStringLiteral("--root"), root};
  if (!logFile.isEmpty()) arguments << QStringLiteral("--log") << logFile;
  process_.setProcessChannelMode(QProcess::SeparateChannels);
  process_.start(QStringLiteral("python3"), arguments);
  QByteArray port;
  if (!WaitForLine(process_, "PORT ", &port)) {
    Stop();
    return false;
  }
  port_ = static_cast<quint16>(port.toUInt());
  return port_ != 0;
}

void LocalWebServer::Stop() { StopProcess(process_); }

bool LocalProxy::Start() {
  if (!folder_.isValid()) return false;
  port_ = FreeLocalPort();
  QFile config(folder_.filePath(QStringLiteral("tinyproxy.conf")));
  if (!config.open(QIODevice::WriteOnly)) return false;
  config.write(QStringLiteral("Port %1\nListen 127.0.0.1\nAllow 127.0.0.1\nTimeout 30\n"
                              "MaxClients 8\nLogLevel Critical\nViaProxyName \"rgmtest\"\n")
                   .arg(port_)
                   .toUtf8());
  config.close();
  process_.start(
      QStringLiteral("python3"),
      {ServerScript(), QStringLiteral("--guard"), QStringLiteral("--"), QStringLiteral("tinyproxy"),
       QStringLiteral("-d"), QStringLiteral("-c"), config.fileName()});
  QByteArray pid;
  if (!WaitForLine(process_, "STARTED ", &pid)) {
    Stop();
    return false;
  }
  QDeadlineTimer deadline(30000);
  while (!deadline.hasExpired()) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port_);
    if (socket.waitForConnected(200)) return true;
    if (process_.state() == QProcess::NotRunning) break;
    QThread::msleep(50);
  }
  Stop();
  return false;
}

void LocalProxy::Stop() { StopProcess(process_); }

}  // namespace rgm::testing
