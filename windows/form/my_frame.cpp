/*
 * Draws MyFrame entirely by hand. The constructor drops QFrame's own border. paintEvent fills a
 * rounded box with the palette's Window colour and outlines it. When a caption is set, it writes
 * the caption either in a tan heading band or centred in the box. setCaption asks for a repaint.
 */
#include "windows/form/my_frame.h"

#include <QPainter>
#include <QPainterPath>

namespace rgm {

MyFrame::MyFrame(QWidget* parent, CaptionStyle style) : QFrame(parent), style_(style) {
  setFrameStyle(QFrame::NoFrame);
  setAttribute(Qt::WA_StyledBackground, false);
}

void MyFrame::setCaption(const QString& caption) {
  caption_ = caption;
  update();
}

void MyFrame::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The box is inset by one pixel so the 1.5-pixel outline is not clipped at the widget edge.
  const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
  const QFontMetrics fm(font());
  const bool heading = style_ == CaptionStyle::kHeading;
  // The band is the font height plus 4, for example 16 for a 12-pixel font. It is 0 when there is
  // no caption or when the style is centred.
  const qreal headingHeight = heading && !caption_.isEmpty() ? fm.height() + 4 : 0;
  QPainterPath path;
  path.addRoundedRect(box, 8, 8);
  p.fillPath(path, palette().color(QPalette::Window));
  p.setPen(QPen(QColor(120, 96, 64), 1.5));
  p.drawPath(path);
  if (caption_.isEmpty()) return;
  p.setPen(palette().color(QPalette::WindowText));
  if (heading) {
    QRectF band(box.left(), box.top(), box.width(), headingHeight);
    QPainterPath bandPath;
    bandPath.addRoundedRect(band, 8, 8);
    p.fillPath(bandPath, QColor(234, 214, 176));
    p.drawText(band, Qt::AlignCenter, caption_);
  } else {
    p.drawText(box, Qt::AlignCenter, caption_);
  }
}

}  // namespace rgm
