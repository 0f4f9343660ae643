/*
 * Draws the report's pictures on white RGB32 images whose pixel grid is 10 twips and whose
 * resolution says 144 dpi, then keeps each as PNG bytes with its size in twips. The banner's width
 * comes from measuring the title with BannerFont on an image of that same resolution, so the
 * measured and the drawn text agree. That width, passed through BannerWidthTwips, sizes both the
 * image and the twips recorded with it. MakeReportPictures bundles banner, logo and marker, in
 * that order.
 */
#include "windows/print/report_pictures.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "windows/print/report_text_document.h"

namespace rgm {
namespace {

// 1440 twips to the inch divided by 10 twips to a pixel gives 144 dpi.
constexpr int kDotsPerInch = 1440 / kPictureTwipsPerPixel;
const QColor kBannerInk(0, 45, 150);
const QColor kBannerField(196, 218, 250);

// Rounds to the nearest pixel: 10 575 twips gives (10 575 + 5) / 10 = 1 058 pixels, and 105 twips
// gives 11.
int Pixels(int twips) { return (twips + kPictureTwipsPerPixel / 2) / kPictureTwipsPerPixel; }

QImage NewImage(int widthTwips, int heightTwips) {
  QImage image(Pixels(widthTwips), Pixels(heightTwips), QImage::Format_RGB32);
  // 144 / 0.0254 is about 5 669.3, stored as 5 669 dots per metre, so fonts set in points resolve
  // at 144 dpi on this image.
  const int dotsPerMetre = static_cast<int>(std::lround(kDotsPerInch / 0.0254));
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  // The format has no alpha, so the white fill is the background that shows on paper.
  image.fill(Qt::white);
  return image;
}

ReportPicture Picture(const QImage& image, int widthTwips, int heightTwips) {
  return {PngBytes(image), widthTwips, heightTwips};
}

}  // namespace

QFont BannerFont() { return ReportFont(ReportStyle::kHeadingBlue); }

// The probe is one pixel wide and tall; only its resolution matters, so the font's point size maps
// to the same pixels as in BannerImage. Advance in pixels times 10 gives twips.
int TitleWidthTwips(const QString& title) {
  const QImage probe = NewImage(10, 10);
  const QFontMetricsF metrics(BannerFont(), &probe);
  return static_cast<int>(std::lround(metrics.horizontalAdvance(title) * kPictureTwipsPerPixel));
}

QImage BannerImage(const QString& title) {
  const int width = BannerWidthTwips(TitleWidthTwips(title));
  QImage image = NewImage(width, kBannerHeightTwips);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kBannerInk, 1));
  p.setBrush(kBannerField);
  // Insetting by half a pixel puts the 1-pixel border on pixel centres, so antialiasing does not
  // blur it across two rows; the corner radius is 6 pixels.
  p.drawRoundedRect(QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
  p.setFont(BannerFont());
  p.setPen(kBannerInk);
  // The clip stays one pixel inside the border, so a title wider than the banner is cut off before
  // it can overwrite the frame.
  p.setClipRect(image.rect().adjusted(1, 1, -1, -1));
  p.drawText(image.rect(), Qt::AlignCenter | Qt::TextSingleLine, title);
  return image;
}

ReportPicture BannerPicture(const QString& title) {
  // The recorded width is the exact twips from BannerWidthTwips rather than the rounded pixel
  // count times 10, so the two can differ by up to 5 twips.
  return Picture(BannerImage(title), BannerWidthTwips(TitleWidthTwips(title)), kBannerHeightTwips);
}

ReportPicture LogoPicture() {
  QImage image = NewImage(kLogoSizeTwips, kLogoSizeTwips);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The logo is 72 × 72 pixels; the disc is inset 2 pixels, and every part of the pot below is
  // placed as a fraction of its width w.
  const QRectF r = QRectF(image.rect()).adjusted(2, 2, -2, -2);
  QLinearGradient fill(r.topLeft(), r.bottomRight());
  fill.setColorAt(0, QColor(60, 110, 200));
  fill.setColorAt(1, kBannerInk);
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawEllipse(r);
  // A cooking pot with its lid, in white.
  p.setBrush(Qt::white);
  const double w = r.width();
  const QPointF o = r.topLeft();
  p.drawRoundedRect(QRectF(o.x() + 0.25 * w, o.y() + 0.45 * w, 0.5 * w, 0.28 * w), 4, 4);
  p.drawRect(QRectF(o.x() + 0.17 * w, o.y() + 0.49 * w, 0.08 * w, 0.05 * w));
  p.drawRect(QRectF(o.x() + 0.75 * w, o.y() + 0.49 * w, 0.08 * w, 0.05 * w));
  // Angles are in sixteenths of a degree, so 0 to 180 × 16 draws the upper half of the ellipse as
  // the lid.
  p.drawChord(QRectF(o.x() + 0.27 * w, o.y() + 0.33 * w, 0.46 * w, 0.2 * w), 0, 180 * 16);
  p.drawEllipse(QPointF(o.x() + 0.5 * w, o.y() + 0.31 * w), 0.04 * w, 0.04 * w);
  return Picture(image, kLogoSizeTwips, kLogoSizeTwips);
}

ReportPicture MarkerPicture() {
  QImage image = NewImage(kMarkerWidthTwips, kMarkerHeightTwips);
  QPainter p(&image);
  QLinearGradient fill(0, 0, image.width(), 0);
  fill.setColorAt(0, kBannerField);
  fill.setColorAt(0.5, kBannerInk);
  fill.setColorAt(1, kBannerField);
  // A 4-pixel band centred on the height: for the 11-pixel marker it covers rows 3 to 6, the rest
  // staying white.
  p.fillRect(QRect(0, image.height() / 2 - 2, image.width(), 4), fill);
  return Picture(image, kMarkerWidthTwips, kMarkerHeightTwips);
}

ReportPictures MakeReportPictures(const QString& title) {
  return {BannerPicture(title), LogoPicture(), MarkerPicture()};
}

std::string PngBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  // The buffer writes into `bytes`, which is then copied out as a std::string, so it can hold PNG
  // data with embedded zero bytes.
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

}  // namespace rgm
