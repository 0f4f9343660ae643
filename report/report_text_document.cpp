/*
 * Fills a QTextDocument from the report's parts in order. Each picture is registered as a PNG
 * image resource and inserted at its twip size converted to layout pixels. Each run is split at
 * "\r\n", and every break after the first piece opens a centred block with the run's tab stops.
 * The text goes in with the font, size and colour of the run's style.
 */
#include "report/report_text_document.h"

#include <QImage>
#include <QList>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextImageFormat>
#include <QUrl>

namespace rgm {
namespace {

constexpr qreal kTwipsPerLayoutPixel = 15.0;

QTextBlockFormat BlockFormat(const std::vector<int>& tabStops) {
  QTextBlockFormat block;
  block.setAlignment(Qt::AlignHCenter);
  QList<QTextOption::Tab> tabs;
  for (int stop : tabStops)
    tabs.append(QTextOption::Tab(stop / kTwipsPerLayoutPixel, QTextOption::LeftTab));
  block.setTabPositions(tabs);
  return block;
}

QTextCharFormat CharFormat(ReportStyle style) {
  QTextCharFormat format;
  format.setFontFamilies({QString::fromLatin1(kReportFontName)});
  format.setFontStyleHint(QFont::Serif);
  // The style's size is in half points: 24 half points give a 12-point font.
  format.setFontPointSize(ReportStyleHalfPoints(style) / 2.0);
  const ReportRgb c = ReportStyleColour(style);
  format.setForeground(QColor(c.red, c.green, c.blue));
  return format;
}

}  // namespace

void FillTextDocument(const ReportDocument& document, QTextDocument* target) {
  target->clear();
  target->setDocumentMargin(0);
  QTextCursor cursor(target);
  // The first block has no tab stops; later blocks take them from the run that opens them.
  cursor.setBlockFormat(BlockFormat({}));
  int pictureCount = 0;
  for (const ReportPart& part : document.parts) {
    if (const auto* picture = std::get_if<ReportPicture>(&part)) {
      // The counter gives each picture of this fill a distinct resource name: "rgm-picture:1",
      // "rgm-picture:2" and so on.
      const QString name = QStringLiteral("rgm-picture:%1").arg(++pictureCount);
      target->addResource(QTextDocument::ImageResource, QUrl(name),
                          QImage::fromData(QByteArray::fromStdString(picture->png), "PNG"));
      QTextImageFormat image;
      image.setName(name);
      image.setWidth(picture->widthTwips / kTwipsPerLayoutPixel);
      image.setHeight(picture->heightTwips / kTwipsPerLayoutPixel);
      cursor.insertImage(image);
      continue;
    }
    const auto& run = std::get<ReportRun>(part);
    // "a\r\nb" gives two pieces and one new block; a trailing "\r\n" leaves an empty last piece,
    // so it still opens an empty block.
    const QStringList paragraphs = QString::fromStdString(run.text).split(QStringLiteral("\r\n"));
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
      if (i > 0) cursor.insertBlock(BlockFormat(run.tabStops));
      QString text = paragraphs[i];
      // A lone CR or LF that is not part of a pair is dropped.
      text.remove(QChar::CarriageReturn).remove(QChar::LineFeed);
      if (!text.isEmpty()) cursor.insertText(text, CharFormat(run.style));
    }
  }
}

}  // namespace rgm
