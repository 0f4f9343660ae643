// The message boxes of the programs: one box, its icon and buttons, and the
// button the user pressed.
#pragma once

#include <QString>
#include <QStringList>

namespace rgm {

enum class MessageIcon { kInformation, kWarning, kError };
enum class MessageButtons { kOk, kYesNo };
enum class MessageAnswer { kOk, kYes, kNo };

// One message box as the program asks for it. `text` holds the lines joined by
// carriage return and line feed (JoinLines). A system-modal box is shown as an
// application-modal one.
struct MessageRequest {
  QString title;
  QString text;
  MessageIcon icon = MessageIcon::kInformation;
  MessageButtons buttons = MessageButtons::kOk;
  bool systemModal = false;
};

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Shows the box, waits for the user and returns the button pressed: kOk for
  // an OK box, kYes or kNo for a Yes/No box (closing it counts as kNo).
  virtual MessageAnswer Show(const MessageRequest& request) = 0;
};

// The lines joined by "\r\n", as the program's messages are written.
QString JoinLines(const QStringList& lines);

// The real message boxes (the toolkit's modal boxes).
MessageBoxes& SystemMessageBoxes();

}  // namespace rgm
