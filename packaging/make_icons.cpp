// Draws the program's logo (the steaming dish "♨" in white on a brown rounded
// square, as the welcome panel of the main window shows it, and the programs'
// window icon: platform/program_identity.h) as the icons of the system package: a scalable SVG and
// PNG files of the given sizes.
//   make_icons <output folder> <size>...
// writes <output folder>/scalable.svg and <output folder>/<size>.png.
#include <QColor>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <cstdio>

#include "platform/program_identity.h"

namespace {

QString Number(double v) { return QString::number(v, 'f', 2); }

QString SvgPathData(const QPainterPath& path) {
  QString d;
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    if (e.isMoveTo()) {
      d += QStringLiteral("M") + Number(e.x) + QLatin1Char(' ') + Number(e.y);
    } else if (e.isLineTo()) {
      d += QStringLiteral("L") + Number(e.x) + QLatin1Char(' ') + Number(e.y);
    } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
      const QPainterPath::Element c2 = path.elementAt(i + 1);
      const QPainterPath::Element end = path.elementAt(i + 2);
      d += QStringLiteral("C") + Number(e.x) + QLatin1Char(' ') + Number(e.y) + QLatin1Char(' ') +
           Number(c2.x) + QLatin1Char(' ') + Number(c2.y) + QLatin1Char(' ') + Number(end.x) +
           QLatin1Char(' ') + Number(end.y);
      i += 2;
    }
  }
  return d;
}

bool WriteSvg(const QString& file, const QPainterPath& glyph) {
  QFile out(file);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  QTextStream s(&out);
  s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
       "viewBox=\"0 0 256 256\">\n"
    << "  <rect width=\"256\" height=\"256\" rx=\"64\" ry=\"64\" fill=\""
    << rgm::ProgramIconBackground().name() << "\"/>\n"
    << "  <path fill=\"#ffffff\" fill-rule=\"nonzero\" d=\"" << SvgPathData(glyph) << "\"/>\n"
    << "</svg>\n";
  return s.status() == QTextStream::Ok;
}

bool WritePng(const QString& file, int size) {
  return rgm::ProgramIconImage(size).save(file, "PNG");
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_icons <output folder> <size>...\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  const QPainterPath glyph = rgm::ProgramIconGlyph();
  if (glyph.isEmpty() || !WriteSvg(folder + QStringLiteral("/scalable.svg"), glyph)) return 1;
  for (int i = 2; i < argc; ++i) {
    const int size = QString::fromLatin1(argv[i]).toInt();
    if (size <= 0 ||
        !WritePng(folder + QLatin1Char('/') + QString::number(size) + QStringLiteral(".png"),
                  size)) {
      return 1;
    }
  }
  return 0;
}
