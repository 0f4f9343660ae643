// CDownloaderRGM fetches one file over HTTP into a local file and reports the
// transfer through four signals. It runs on the thread that owns it: the
// request runs in the background of Qt Network and its notices arrive as
// events between other events of that thread.
//
// The proxy server is chosen once, when the downloader is created, and is
// used for every request: "" connects directly, "http://host:port" goes
// through that HTTP proxy.
#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <memory>
#include <string>

class QNetworkReply;

namespace rgm {

class AtomicFileWriter;

// The message of the Error raised when a download goes past the size limit.
QString TooLargeMessage(qint64 limitBytes);
// The reason of the TransportFailed raised when the server stays silent.
QString TimeoutMessage();

// Splits a target path into folder (up to and including its last separator,
// "" when there is none), base name and extension (from the last "." of the
// name on, dot included, "" when the name has no dot). The separator is "/",
// and also "\" on Windows. An empty path gives three empty parts.
struct TargetParts {
  QString folder;
  QString baseName;
  QString extension;
};
TargetParts SplitTargetPath(const QString& path);

class CDownloaderRGM : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString URL READ URL)
  Q_PROPERTY(QString Target READ Target)
  Q_PROPERTY(qint32 ContentLength READ ContentLength)

 public:
  // `programFolder` is the folder whose "pourMAJ" sub-folder receives files
  // given without a folder. `proxy` is the proxy server (see GetProxyServer).
  CDownloaderRGM(QString programFolder, std::string proxy, QObject* parent = nullptr);
  ~CDownloaderRGM() override;

  // The canonical URL of the current (or last) transfer.
  QString URL() const { return url_; }
  // The full path of the file the transfer writes.
  QString Target() const { return target_; }
  // The length announced by the server's Content-Length, 0 until known, when
  // absent, or when it does not fit a 32-bit signed number.
  qint32 ContentLength() const { return contentLength_; }
  // The proxy server chosen at creation, "" for a direct connection.
  QString Proxy() const { return proxy_; }

  // The largest body accepted, in bytes: the build setting
  // RGM_DOWNLOAD_LIMIT_BYTES (1 GiB) unless set otherwise. A response whose
  // Content-Length, or whose body as received, goes past it is stopped:
  // Error(URL, TooLargeMessage(limit), 0) is raised and nothing is saved.
  void SetSizeLimit(qint64 bytes) { sizeLimit_ = bytes; }
  qint64 SizeLimit() const { return sizeLimit_; }

  // The longest wait, in milliseconds, from the request to the start of the
  // response (connection and the server's answer), and then between two
  // blocks of the body. When one passes, the transfer is stopped as a broken
  // one: TransportFailed(URL, TimeoutMessage()) and nothing is saved. 0 waits
  // without end. By default the build settings RGM_UPDATE_CONNECT_TIMEOUT_MS
  // (30 s) and RGM_UPDATE_TRANSFER_TIMEOUT_MS (60 s); a change applies from
  // the next GetFile.
  void SetTimeouts(int connectMs, int transferMs);
  int ConnectTimeout() const { return connectTimeoutMs_; }
  int TransferTimeout() const { return transferTimeoutMs_; }

  // Starts fetching `address` into a file:
  // - An http or https URL is taken in its canonical form
  //   (CanonicalDownloadUrl of updater/download_url.h); any other text
  //   returns at once with no signal and no property change.
  // - `target` is split with SplitTargetPath. An empty folder becomes the
  //   program folder's "pourMAJ" folder; an empty base name becomes the last
  //   name of the URL path (after %-decoding) and the extension is dropped;
  //   when that name is not a usable file name (IsUsableDownloadName), the
  //   call returns at once as for a bad URL. The folder is created when
  //   missing.
  // - The target file is created empty at once (an existing one is
  //   truncated) and stays so unless the transfer finishes with status 200.
  //   When it cannot be created, Error is raised with code 0.
  // - The body is written block by block to a temporary file beside the
  //   target (never held whole in memory), renamed over the target once the
  //   response has finished with status 200, and removed otherwise.
  // - A request already running is dropped silently.
  // With `asynchronous` false the call keeps processing events until the
  // transfer has ended (finished, failed or aborted).
  void GetFile(const QString& address, const QString& target, bool asynchronous);

  // Cancels the current transfer and raises Error(URL, "Aborted by user",
  // 400), also after the transfer ended. Before the first GetFile it does
  // nothing. Nothing is saved.
  void Abort();

 signals:
  // The response ended with a status other than 200 (`message` is the
  // server's status text, `code` the status), the file could not be
  // written, or Abort was called.
  void Error(const QString& url, const QString& message, qint32 code);
  // The body has been saved to Target (written beside it and renamed over
  // it, so a reader never sees half a file).
  void Finished(const QString& url, const QString& target);
  // The response started with status 200.
  void Begin(const QString& url, const QString& target, qint32 contentLength);
  // One block of the body, `stepLength` bytes, has been received.
  void DataReceived(const QString& url, const QString& target, qint32 contentLength,
                    qint32 stepLength);
  // No response came, or the connection broke before the body was complete
  // (no connection, unknown host, refused, cut transfer). None of the four
  // signals above is raised for it; `reason` is Qt's description.
  void TransportFailed(const QString& url, const QString& reason);

 private:
  void OnMetaData(QNetworkReply* reply);
  void OnReadyRead(QNetworkReply* reply);
  void OnFinished(QNetworkReply* reply);
  void DropCurrentRequest();
  void StopTooLarge(QNetworkReply* reply);
  void StopSilent();
  void Watch(int milliseconds);
  void FailWrite(QNetworkReply* reply);
  int StatusOf(QNetworkReply* reply) const;

  QString programFolder_;
  QString proxy_;
  QNetworkAccessManager manager_;
  QString url_;
  QString target_;
  qint32 contentLength_ = 0;
  QPointer<QNetworkReply> reply_;
  // The body's temporary file, from GetFile until the response ends.
  std::unique_ptr<AtomicFileWriter> stream_;
  qint64 received_ = 0;
  qint64 sizeLimit_;
  int connectTimeoutMs_;
  int transferTimeoutMs_;
  // Runs while the transfer waits for the server; its timeout stops it.
  QTimer watchdog_;
  bool begun_ = false;
  bool ended_ = true;
};

}  // namespace rgm
