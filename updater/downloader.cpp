/*
 * Downloads one file at a time over HTTP or HTTPS to disk, reporting progress and the end through
 * Qt signals. GetFile checks the address, works out the target path, drops any earlier request,
 * opens an AtomicFileWriter and starts a GET whose signals reach OnMetaData, OnReadyRead and
 * OnFinished. A single-shot watchdog is armed with the connect timeout and re-armed with the
 * transfer timeout on each sign of activity; when it fires, StopSilent ends the request. reply_,
 * stream_ and ended_ are shared by these paths, and ended_ marks that an end has been signalled.
 * With asynchronous false, GetFile waits in a local event loop until an end.
 */
#include "updater/downloader.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include "base/atomic_file.h"
#include "updater/download_url.h"
#include "updater/proxy_rules.h"
#include "updater/update_build_settings.h"

namespace rgm {
namespace {

// On Windows "\" also separates, matching IsUsableDownloadName.
bool IsSeparator(QChar c) {
#ifdef _WIN32
  return c == u'/' || c == u'\\';
#else
  return c == u'/';
#endif
}

// Relies on the numbering of Qt's enumeration: connection, network-layer and proxy errors lie in
// this range, and HTTP-level errors lie above it.
bool IsTransportError(QNetworkReply::NetworkError error) {
  return error >= QNetworkReply::ConnectionRefusedError &&
         error <= QNetworkReply::UnknownProxyError;
}

// A wide string on Windows keeps non-ASCII folder names intact; elsewhere the UTF-8 bytes are
// used.
std::filesystem::path ToFsPath(const QString& path) {
#ifdef _WIN32
  return std::filesystem::path(path.toStdWString());
#else
  return std::filesystem::path(path.toStdString());
#endif
}

}  // namespace

// Whole mebibytes, rounded down: 52428800 bytes reads "50 Mo", and 1.5 MiB reads "1 Mo".
QString TooLargeMessage(qint64 limitBytes) {
  return QStringLiteral("Le Fichier Téléchargé Dépasse la Taille Permise de %1 Mo")
      .arg(limitBytes / (1024 * 1024));
}

// Splits at the last separator, then at the last dot: "C:/dl/maj.tar.gz" gives "C:/dl/", "maj.tar"
// and ".gz". Both "dl/" and "dl/.cfg" leave the base name empty, which makes GetFile name the file
// after the address.
TargetParts SplitTargetPath(const QString& path) {
  TargetParts parts;
  if (path.isEmpty()) return parts;
  qsizetype lastSeparator = -1;
  for (qsizetype i = 0; i < path.size(); ++i) {
    if (IsSeparator(path[i])) lastSeparator = i;
  }
  QString rest = path;
  if (lastSeparator >= 0) {
    parts.folder = path.left(lastSeparator + 1);
    rest = path.mid(lastSeparator + 1);
  }
  qsizetype dot = rest.lastIndexOf(u'.');
  if (dot >= 0) {
    parts.extension = rest.mid(dot);
    parts.baseName = rest.left(dot);
  } else {
    parts.baseName = rest;
  }
  return parts;
}

QString TimeoutMessage() {
  return QStringLiteral("Le Serveur ne Répond Plus (délai d'attente dépassé)");
}

CDownloaderRGM::CDownloaderRGM(QString programFolder, std::string proxy, QObject* parent)
    : QObject(parent),
      programFolder_(std::move(programFolder)),
      proxy_(QString::fromStdString(proxy)),
      manager_(this),
      sizeLimit_(kBuildDownloadLimitBytes),
      connectTimeoutMs_(kBuildConnectTimeoutMs),
      transferTimeoutMs_(kBuildTransferTimeoutMs) {
  // Single-shot, and each Watch restarts it, so a timeout measures silence rather than total time.
  watchdog_.setSingleShot(true);
  connect(&watchdog_, &QTimer::timeout, this, &CDownloaderRGM::StopSilent);
  std::string host;
  std::uint16_t port = 0;
  // An empty proxy text, or one SplitProxyAddress refuses, sets an explicit NoProxy, so no
  // application-wide proxy applies.
  if (!proxy.empty() && SplitProxyAddress(proxy, &host, &port)) {
    manager_.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QString::fromStdString(host), port));
  } else {
    manager_.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
  }
}

CDownloaderRGM::~CDownloaderRGM() { DropCurrentRequest(); }

void CDownloaderRGM::SetTimeouts(int connectMs, int transferMs) {
  // Zero or negative values become 0, which Watch treats as no timeout at all.
  connectTimeoutMs_ = connectMs > 0 ? connectMs : 0;
  transferTimeoutMs_ = transferMs > 0 ? transferMs : 0;
}

void CDownloaderRGM::Watch(int milliseconds) {
  if (milliseconds > 0) {
    watchdog_.start(milliseconds);
  } else {
    watchdog_.stop();
  }
}

// Runs when the watchdog fires. Disconnecting first keeps the abort's own finished signal from
// reaching OnFinished, and the timeout is reported as a transport failure. DropCurrentRequest
// deletes the reply later.
void CDownloaderRGM::StopSilent() {
  if (!reply_ || ended_) return;
  reply_->disconnect(this);
  reply_->abort();
  stream_.reset();
  ended_ = true;
  emit TransportFailed(url_, TimeoutMessage());
}

void CDownloaderRGM::DropCurrentRequest() {
  watchdog_.stop();
  if (reply_) {
    reply_->disconnect(this);
    reply_->abort();
    // Deletion is deferred to the event loop rather than done here.
    reply_->deleteLater();
  }
  reply_ = nullptr;
}

void CDownloaderRGM::GetFile(const QString& address, const QString& target, bool asynchronous) {
  // An address refused here or by QUrl's strict mode returns with no signal, and any earlier
  // request keeps running.
  const std::optional<DownloadUrl> parsed = CanonicalDownloadUrl(address.toStdString());
  if (!parsed) return;
  const QString canonical = QString::fromStdString(parsed->canonical);
  const QUrl url =
      QUrl::fromEncoded(QByteArray::fromStdString(parsed->canonical), QUrl::StrictMode);
  if (!url.isValid()) return;

  TargetParts parts = SplitTargetPath(target);
  // With no base name, "dl/.cfg" and an address ending in "maj.zip" give "dl/maj.zip": the
  // extension taken from the target is dropped.
  if (parts.baseName.isEmpty()) {
    if (!IsUsableDownloadName(parsed->fileName)) return;
    parts.extension.clear();
    parts.baseName = QString::fromStdString(parsed->fileName);
  }
  if (parts.folder.isEmpty()) parts.folder = programFolder_ + QStringLiteral("/pourMAJ");
  if (!IsSeparator(parts.folder.back())) parts.folder += u'/';

  // The previous request is dropped only now, once the new address and name are accepted.
  DropCurrentRequest();
  url_ = canonical;
  target_ = parts.folder + parts.baseName + parts.extension;
  contentLength_ = 0;
  begun_ = false;
  ended_ = false;
  stream_.reset();

  // The target is created or emptied before any network traffic; a failure here or in opening the
  // writer ends with Error code 0.
  QDir().mkpath(parts.folder);
  QFile empty(target_);
  if (!empty.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    ended_ = true;
    emit Error(url_, QStringLiteral("Impossible de créer le fichier ") + target_, 0);
    return;
  }
  empty.close();

  stream_ = std::make_unique<AtomicFileWriter>();
  received_ = 0;
  if (!stream_->Open(ToFsPath(target_)).ok()) {
    stream_.reset();
    ended_ = true;
    emit Error(url_, QStringLiteral("Impossible de créer le fichier ") + target_, 0);
    return;
  }
  QNetworkRequest request(url);
  QNetworkReply* reply = manager_.get(request);
  reply_ = reply;
  // Each handler receives its own reply, so one still running for a replaced reply sees reply !=
  // reply_ and returns.
  connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] { OnMetaData(reply); });
  connect(reply, &QNetworkReply::readyRead, this, [this, reply] { OnReadyRead(reply); });
  connect(reply, &QNetworkReply::finished, this, [this, reply] { OnFinished(reply); });
  Watch(connectTimeoutMs_);

  if (!asynchronous) {
    QEventLoop loop;
    // Any end signal, or the reply's destruction, quits the loop; afterwards the connections are
    // removed.
    QMetaObject::Connection done[4] = {
        connect(this, &CDownloaderRGM::Finished, &loop, &QEventLoop::quit),
        connect(this, &CDownloaderRGM::Error, &loop, &QEventLoop::quit),
        connect(this, &CDownloaderRGM::TransportFailed, &loop, &QEventLoop::quit),
        connect(reply, &QObject::destroyed, &loop, &QEventLoop::quit)};
    if (!ended_) loop.exec();
    for (auto& connection : done) disconnect(connection);
  }
}

// A user abort is reported as Error with code 400; with no reply it does nothing.
void CDownloaderRGM::Abort() {
  if (!reply_) return;
  watchdog_.stop();
  reply_->disconnect(this);
  reply_->abort();
  stream_.reset();
  ended_ = true;
  emit Error(url_, QStringLiteral("Aborted by user"), 400);
}

// 0 when the reply carries no HTTP status, as after a failed connection.
int CDownloaderRGM::StatusOf(QNetworkReply* reply) const {
  return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// Each header change re-arms the transfer timeout. The Content-Length is recorded on every call
// until the download has begun, and Begin is emitted only for status 200 within the size limit.
void CDownloaderRGM::OnMetaData(QNetworkReply* reply) {
  if (reply != reply_ || ended_) return;
  Watch(transferTimeoutMs_);
  if (begun_) return;
  const QByteArray header = reply->rawHeader("Content-Length");
  const std::string_view headerText(header.constData(), static_cast<std::size_t>(header.size()));
  contentLength_ = ContentLengthValue(headerText);
  if (StatusOf(reply) != 200) return;
  if (ContentLengthAbove(headerText, sizeLimit_)) {
    StopTooLarge(reply);
    return;
  }
  begun_ = true;
  emit Begin(url_, target_, contentLength_);
}

void CDownloaderRGM::OnReadyRead(QNetworkReply* reply) {
  if (reply != reply_) return;
  if (!ended_) Watch(transferTimeoutMs_);
  // The block is read before the checks, so the body of a status other than 200 is consumed and
  // dropped.
  QByteArray block = reply->readAll();
  if (StatusOf(reply) != 200 || !stream_ || block.isEmpty()) return;
  // Data may arrive before a 200 has begun the download; OnMetaData may then stop it as too large,
  // resetting stream_, hence the second check.
  if (!begun_) OnMetaData(reply);
  if (!stream_) return;
  received_ += block.size();
  // Counted apart from any header, so an absent or understated Content-Length still stops at
  // sizeLimit_.
  if (received_ > sizeLimit_) {
    StopTooLarge(reply);
    return;
  }
  if (!stream_->Append(std::string_view(block.constData(), block.size())).ok()) {
    FailWrite(reply);
    return;
  }
  emit DataReceived(url_, target_, contentLength_, static_cast<qint32>(block.size()));
}

// The watchdog is stopped first because it is still running; the limit is reported in Mo with code
// 0.
void CDownloaderRGM::StopTooLarge(QNetworkReply* reply) {
  watchdog_.stop();
  reply->disconnect(this);
  reply->abort();
  stream_.reset();
  ended_ = true;
  emit Error(url_, TooLargeMessage(sizeLimit_), 0);
}

void CDownloaderRGM::FailWrite(QNetworkReply* reply) {
  watchdog_.stop();
  reply->disconnect(this);
  reply->abort();
  stream_.reset();
  ended_ = true;
  emit Error(url_, QStringLiteral("Impossible d'enregistrer le fichier ") + target_, 0);
}

void CDownloaderRGM::OnFinished(QNetworkReply* reply) {
  if (reply != reply_) return;
  // Buffered data goes through OnReadyRead first, so the last block is written before the status
  // is judged.
  if (reply->bytesAvailable() > 0) OnReadyRead(reply);
  watchdog_.stop();
  if (ended_) return;
  const int status = StatusOf(reply);
  const QNetworkReply::NetworkError error = reply->error();
  // No status, a connection or proxy error, or a 200 with any error counts as a transport failure;
  // HTTP error statuses go to Error with their code and reason phrase.
  if (status == 0 || IsTransportError(error) ||
      (status == 200 && error != QNetworkReply::NoError)) {
    ended_ = true;
    emit TransportFailed(url_, reply->errorString());
    return;
  }
  if (status != 200) {
    stream_.reset();
    ended_ = true;
    QString statusText = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    emit Error(url_, statusText, status);
    return;
  }
  // Finished needs a stream that is still open and a successful Commit; otherwise the result is
  // Error code 0.
  bool saved = stream_ && stream_->Commit().ok();
  stream_.reset();
  ended_ = true;
  if (!saved) {
    emit Error(url_, QStringLiteral("Impossible d'enregistrer le fichier ") + target_, 0);
    return;
  }
  emit Finished(url_, target_);
}

}  // namespace rgm
