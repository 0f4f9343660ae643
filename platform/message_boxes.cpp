/*
 * Shows program messages as modal Qt boxes: RealMessageBoxes turns one MessageRequest into a
 * QMessageBox, runs it and maps the pressed button to a MessageAnswer, and SystemMessageBoxes
 * hands out its single function-local instance.
 */
#include "platform/message_boxes.h"

#include <QMessageBox>

namespace rgm {

QString JoinLines(const QStringList& lines) { return lines.join(QStringLiteral("\r\n")); }

namespace {

class RealMessageBoxes final : public MessageBoxes {
 public:
  MessageAnswer Show(const MessageRequest& r) override {
    QMessageBox box;
    box.setWindowTitle(r.title);
    // Text arrives joined by "\r\n" (JoinLines); the box is given plain line feeds instead.
    box.setText(QString(r.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    switch (r.icon) {
      case MessageIcon::kInformation:
        box.setIcon(QMessageBox::Information);
        break;
      case MessageIcon::kWarning:
        box.setIcon(QMessageBox::Warning);
        break;
      case MessageIcon::kError:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    if (r.buttons == MessageButtons::kYesNo) {
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      // No is both the default and the escape button, so Enter or closing the box answers kNo.
      box.setDefaultButton(QMessageBox::No);
      box.setEscapeButton(QMessageBox::No);
    } else {
      box.setStandardButtons(QMessageBox::Ok);
    }
    box.setWindowModality(Qt::ApplicationModal);
    if (r.systemModal) box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    const int pressed = box.exec();
    if (r.buttons == MessageButtons::kOk) return MessageAnswer::kOk;
    return pressed == QMessageBox::Yes ? MessageAnswer::kYes : MessageAnswer::kNo;
  }
};

}  // namespace

MessageBoxes& SystemMessageBoxes() {
  static RealMessageBoxes messages;
  return messages;
}

}  // namespace rgm
