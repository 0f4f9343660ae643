/*
 * Turns a ReportDocument into a QTextDocument laid out in pixels of 15 twips, the 96-dpi unit of
 * QTextDocument layout. Each picture is registered as an image resource and inserted, scaled down
 * to the printable width when wider. Each run's text is split at "\r\n" into paragraphs; every
 * paragraph after a run's first opens a new block with that run's alignment and scaled tab stops.
 * ReportFont supplies every style's font, and BodyTextWidthTwips measures body text on a device
 * where one pixel is one twip.
 */
#include "windows/print/report_text_document.h"

#include <QFontMetricsF>
#include <QImage>
#include <QList>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextImageFormat>
#include <QUrl>
#include <cmath>

namespace rgm {
namespace {

// 1440 twips per inch divided by 96 pixels per inch.
constexpr qreal kTwipsPerLayoutPixel = 15.0;

QTextBlockFormat BlockFormat(const ReportRun* run, int printableWidth) {
  QTextBlockFormat block;
  // A null run stands for the document's first block: centred and without tab stops.
  block.setAlignment(!run || run->centred ? Qt::AlignHCenter : Qt::AlignLeft);
  QList<QTextOption::Tab> tabs;
  if (run) {
    for (const ReportTab& stop : run->tabStops) {
      // Each stop is first scaled to the printable width by ScaledTabTwips, then converted from
      // twips to layout pixels.
      tabs.append(QTextOption::Tab(
          ScaledTabTwips(stop.positionTwips, printableWidth) / kTwipsPerLayoutPixel,
          stop.rightAligned ? QTextOption::RightTab : QTextOption::LeftTab));
    }
  }
  block.setTabPositions(tabs);
  return block;
}

QTextCharFormat CharFormat(ReportStyle style) {
  QTextCharFormat format;
  // FontPropertiesAll carries over the whole font, including the family list and hinting
  // preference, not just the properties set explicitly.
  format.setFont(ReportFont(style), QTextCharFormat::FontPropertiesAll);
  const ReportRgb c = ReportStyleColour(style);
  format.setForeground(QColor(c.red, c.green, c.blue));
  return format;
}

}  // namespace

QFont ReportFont(ReportStyle style) {
  QFont font;
  // The first family is kReportFontName; "Liberation Serif" is the fallback where the first name
  // does not resolve. For example, a style of 24 half-points gives 12 pt.
  font.setFamilies({QString::fromLatin1(kReportFontName), QStringLiteral("Liberation Serif")});
  font.setStyleHint(QFont::Serif);
  font.setPointSizeF(ReportStyleHalfPoints(style) / 2.0);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

int BodyTextWidthTwips(std::string_view utf8) {
  // Measured on a 1440-dpi device: one device pixel is one twip.
  static const QImage device = [] {
    QImage image(8, 8, QImage::Format_RGB32);
    // 1440 / 0.0254 is about 56 692.9, stored as 56 693 dots per metre, so one device pixel is one
    // twip.
    const int dotsPerMetre = static_cast<int>(std::lround(1440 / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
  }();
  const QFontMetricsF metrics(ReportFont(ReportStyle::kBody), &device);
  // Rounded up, so a measured width never falls short of the text.
  return static_cast<int>(std::ceil(metrics.horizontalAdvance(
      QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())))));
}

void FillTextDocument(const ReportDocument& document, QTextDocument* target, bool landscape) {
  const int printableWidth = ReportPrintableWidthTwips(landscape);
  const qreal textWidth = printableWidth / kTwipsPerLayoutPixel;
  target->clear();
  // With no margin the layout width equals the printable width, which lets the printer scale the
  // whole page in one step.
  target->setDocumentMargin(0);
  target->setTextWidth(textWidth);
  QTextOption option = target->defaultTextOption();
  // Design metrics lay text out from the font's unhinted outline widths, matching the widths
  // measured in BodyTextWidthTwips.
  option.setUseDesignMetrics(true);
  target->setDefaultTextOption(option);
  target->setDefaultFont(ReportFont(ReportStyle::kBody));
  QTextCursor cursor(target);
  // The opening block is centred; a run's own alignment and tabs only take effect from its first
  // "\r\n" onward.
  cursor.setBlockFormat(BlockFormat(nullptr, printableWidth));
  int pictureCount = 0;
  for (const ReportPart& part : document.parts) {
    if (const auto* picture = std::get_if<ReportPicture>(&part)) {
      // Names count from 1 on each fill, e.g. "rgm-picture:1" for the first picture.
      const QString name = QStringLiteral("rgm-picture:%1").arg(++pictureCount);
      target->addResource(QTextDocument::ImageResource, QUrl(name),
                          QImage::fromData(QByteArray::fromStdString(picture->png), "PNG"));
      const qreal fit = std::min<qreal>(
          1.0, static_cast<qreal>(printableWidth) / std::max(picture->widthTwips, 1));
      QTextImageFormat image;
      image.setName(name);
      image.setWidth(picture->widthTwips * fit / kTwipsPerLayoutPixel);
      image.setHeight(picture->heightTwips * fit / kTwipsPerLayoutPixel);
      cursor.insertImage(image);
      continue;
    }
    const auto& run = std::get<ReportRun>(part);
    const QStringList paragraphs = QString::fromStdString(run.text).split(QStringLiteral("\r\n"));
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
      // The first paragraph continues the current block, so a run with no "\r\n" joins the text
      // already there.
      if (i > 0) cursor.insertBlock(BlockFormat(&run, printableWidth));
      QString text = paragraphs[i];
      // Strips any lone CR or LF left after the split; an empty paragraph still has its block but
      // inserts no text.
      text.remove(QChar::CarriageReturn).remove(QChar::LineFeed);
      if (!text.isEmpty()) cursor.insertText(text, CharFormat(run.style));
    }
  }
}

}  // namespace rgm
