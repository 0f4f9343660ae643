#include "updater/downloader.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <limits>

#include "base/atomic_file.h"
#include "updater/proxy_rules.h"
#include "updater/update_build_settings.h"

namespace rgm {
namespace {

constexpr int kCanonicalUrlLimit = 2048;

bool IsSeparator(QChar c) {
#ifdef _WIN32
  return c == u'/' || c == u'\\';
#else
  return c == u'/';
#endif
}

bool IsUsableFileName(const QString& name) {
  if (name.isEmpty() || name == u"." || name == u".." || name.contains(QChar(0))) return false;
  for (QChar c : name) {
    if (IsSeparator(c)) return false;
  }
  return true;
}

// Resolves "." and ".." segments of an absolute URL path, keeping empty
// segments as they are.
QString RemoveDotSegments(const QString& path) {
  const QStringList input = path.split(u'/');
  QStringList output;
  for (qsizetype i = 1; i < input.size(); ++i) {
    const QString& segment = input[i];
    const bool last = i + 1 == input.size();
    if (segment == u".") {
      if (last) output << QString();
    } else if (segment == u"..") {
      if (!output.isEmpty()) output.removeLast();
      if (last) output << QString();
    } else {
      output << segment;
    }
  }
  return u'/' + output.join(u'/');
}

bool IsTransportError(QNetworkReply::NetworkError error) {
  return error >= QNetworkReply::ConnectionRefusedError &&
         error <= QNetworkReply::UnknownProxyError;
}

std::filesystem::path ToFsPath(const QString& path) {
#ifdef _WIN32
  return std::filesystem::path(path.toStdWString());
#else
  return std::filesystem::path(path.toStdString());
#endif
}

}  // namespace

QString TooLargeMessage(qint64 limitBytes) {
  return QStringLiteral("Le Fichier Téléchargé Dépasse la Taille Permise de %1 Mo")
      .arg(limitBytes / (1024 * 1024));
}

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

qint32 ContentLengthValue(const QByteArray& header) {
  qsizetype i = 0;
  while (i < header.size() && header[i] == ' ') ++i;
  qint64 value = 0;
  bool any = false;
  for (; i < header.size() && header[i] >= '0' && header[i] <= '9'; ++i) {
    any = true;
    value = value * 10 + (header[i] - '0');
    if (value > std::numeric_limits<qint32>::max()) return 0;
  }
  return any ? static_cast<qint32>(value) : 0;
}

CDownloaderRGM::CDownloaderRGM(QString programFolder, std::string proxy, QObject* parent)
    : QObject(parent),
      programFolder_(std::move(programFolder)),
      proxy_(QString::fromStdString(proxy)),
      manager_(this),
      sizeLimit_(kBuildDownloadLimitBytes) {
  std::string host;
  std::uint16_t port = 0;
  if (!proxy.empty() && SplitProxyAddress(proxy, &host, &port)) {
    manager_.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QString::fromStdString(host), port));
  } else {
    manager_.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
  }
}

CDownloaderRGM::CDownloaderRGM(QString programFolder, QObject* parent)
    : CDownloaderRGM(std::move(programFolder), GetProxyServer(CurrentInternetSettings()), parent) {}

CDownloaderRGM::~CDownloaderRGM() { DropCurrentRequest(); }

void CDownloaderRGM::DropCurrentRequest() {
  if (reply_) {
    reply_->disconnect(this);
    reply_->abort();
    reply_->deleteLater();
  }
  reply_ = nullptr;
}

void CDownloaderRGM::GetFile(const QString& address, const QString& target, bool asynchronous) {
  QUrl url(address.trimmed(), QUrl::StrictMode);
  if (!url.isValid() || url.isRelative() || url.host().isEmpty() ||
      (url.scheme() != u"http" && url.scheme() != u"https")) {
    return;
  }
  if (url.path().startsWith(u'/')) {
    url.setPath(RemoveDotSegments(url.path(QUrl::FullyEncoded)), QUrl::TolerantMode);
  }
  const QString canonical = url.toString(QUrl::FullyEncoded);
  if (canonical.size() > kCanonicalUrlLimit) return;
  const QString urlPath = url.path(QUrl::FullyDecoded);
  const QString urlName = urlPath.mid(urlPath.lastIndexOf(u'/') + 1);

  TargetParts parts = SplitTargetPath(target);
  if (parts.baseName.isEmpty()) {
    if (!IsUsableFileName(urlName)) return;
    parts.extension.clear();
    parts.baseName = urlName;
  }
  if (parts.folder.isEmpty()) parts.folder = programFolder_ + QStringLiteral("/pourMAJ");
  if (!IsSeparator(parts.folder.back())) parts.folder += u'/';

  DropCurrentRequest();
  url_ = canonical;
  target_ = parts.folder + parts.baseName + parts.extension;
  contentLength_ = 0;
  begun_ = false;
  ended_ = false;
  stream_.reset();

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
  connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] { OnMetaData(reply); });
  connect(reply, &QNetworkReply::readyRead, this, [this, reply] { OnReadyRead(reply); });
  connect(reply, &QNetworkReply::finished, this, [this, reply] { OnFinished(reply); });

  if (!asynchronous) {
    QEventLoop loop;
    QMetaObject::Connection done[4] = {
        connect(this, &CDownloaderRGM::Finished, &loop, &QEventLoop::quit),
        connect(this, &CDownloaderRGM::Error, &loop, &QEventLoop::quit),
        connect(this, &CDownloaderRGM::TransportFailed, &loop, &QEventLoop::quit),
        connect(reply, &QObject::destroyed, &loop, &QEventLoop::quit)};
    if (!ended_) loop.exec();
    for (auto& connection : done) disconnect(connection);
  }
}

void CDownloaderRGM::Abort() {
  if (!reply_) return;
  reply_->disconnect(this);
  reply_->abort();
  stream_.reset();
  ended_ = true;
  emit Error(url_, QStringLiteral("Aborted by user"), 400);
}

int CDownloaderRGM::StatusOf(QNetworkReply* reply) const {
  return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

void CDownloaderRGM::OnMetaData(QNetworkReply* reply) {
  if (reply != reply_ || begun_) return;
  if (!reply->hasRawHeader("Content-Length")) {
    contentLength_ = 0;
  } else {
    contentLength_ = ContentLengthValue(reply->rawHeader("Content-Length"));
  }
  if (StatusOf(reply) != 200) return;
  if (reply->hasRawHeader("Content-Length") &&
      reply->rawHeader("Content-Length").trimmed().toLongLong() > sizeLimit_) {
    StopTooLarge(reply);
    return;
  }
  begun_ = true;
  emit Begin(url_, target_, contentLength_);
}

void CDownloaderRGM::OnReadyRead(QNetworkReply* reply) {
  if (reply != reply_) return;
  QByteArray block = reply->readAll();
  if (StatusOf(reply) != 200 || !stream_ || block.isEmpty()) return;
  if (!begun_) OnMetaData(reply);
  if (!stream_) return;
  received_ += block.size();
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

void CDownloaderRGM::StopTooLarge(QNetworkReply* reply) {
  reply->disconnect(this);
  reply->abort();
  stream_.reset();
  ended_ = true;
  emit Error(url_, TooLargeMessage(sizeLimit_), 0);
}

void CDownloaderRGM::FailWrite(QNetworkReply* reply) {
  reply->disconnect(this);
  reply->abort();
  stream_.reset();
  ended_ = true;
  emit Error(url_, QStringLiteral("Impossible d'enregistrer le fichier ") + target_, 0);
}

void CDownloaderRGM::OnFinished(QNetworkReply* reply) {
  if (reply != reply_) return;
  if (reply->bytesAvailable() > 0) OnReadyRead(reply);
  const int status = StatusOf(reply);
  const QNetworkReply::NetworkError error = reply->error();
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
