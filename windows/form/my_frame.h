// MyFrame: the program's framed panel. A rounded frame that carries a caption,
// drawn either as a heading along its top edge (the panels of the window) or
// centred in the frame (the banners laid over labels, such as the cost
// caption). The caption is the panel's state: read it back with caption().
#pragma once

#include <QFrame>
#include <QString>

namespace rgm {

class MyFrame : public QFrame {
  Q_OBJECT
 public:
  enum class CaptionStyle { kHeading, kCentered };

  explicit MyFrame(QWidget* parent = nullptr, CaptionStyle style = CaptionStyle::kHeading);

  QString caption() const { return caption_; }
  void setCaption(const QString& caption);
  CaptionStyle captionStyle() const { return style_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
  CaptionStyle style_;
};

}  // namespace rgm
