/*
 * Draws the program's icon with QPainter, a white glyph path on a rounded coloured square at any
 * size, and gives it to the application along with its name and desktop entry.
 */
#include "platform/program_identity.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

namespace rgm {

QPainterPath ProgramIconGlyph() {
  // The glyph centred on the square as a label centres its text, at two
  // thirds of the side.
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setBold(true);
  // Two thirds of the 256-unit side: 170 pixels once truncated.
  font.setPixelSize(static_cast<int>(kProgramIconSide * 2 / 3));
  const QString glyph = QStringLiteral("♨");
  const QFontMetricsF metrics(font);
  const double x = (kProgramIconSide - metrics.horizontalAdvance(glyph)) / 2;
  // Centres the line box vertically, then drops to the baseline by the ascent.
  const double baseline = (kProgramIconSide - metrics.height()) / 2 + metrics.ascent();
  QPainterPath path;
  path.addText(QPointF(x, baseline), font, glyph);
  path.setFillRule(Qt::WindingFill);
  return path;
}

QColor ProgramIconBackground() { return QColor(140, 84, 40); }

QImage ProgramIconImage(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The drawing is made on the 256-unit square and scaled: a size of 32 gives a factor of 0.125.
  p.scale(size / kProgramIconSide, size / kProgramIconSide);
  p.setPen(Qt::NoPen);
  p.setBrush(ProgramIconBackground());
  p.drawRoundedRect(QRectF(0, 0, kProgramIconSide, kProgramIconSide), kProgramIconSide / 4,
                    kProgramIconSide / 4);
  p.setBrush(Qt::white);
  p.drawPath(ProgramIconGlyph());
  p.end();
  return image;
}

QIcon ProgramIcon() {
  QIcon drawn;
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    drawn.addPixmap(QPixmap::fromImage(ProgramIconImage(size)));
  }
  // The theme's icon wins when installed; the drawn sizes are only the fallback.
  return QIcon::fromTheme(QString::fromLatin1(kDesktopEntryId), drawn);
}

void SetProgramIdentity(const QString& programName) {
  QGuiApplication::setApplicationName(programName);
  QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopEntryId));
  QGuiApplication::setWindowIcon(ProgramIcon());
}

}  // namespace rgm
