// The main window on record files in a temporary program folder, with the
// platform doubles in place, and the gestures of a cook: typing into a field,
// picking in a selection list, giving a button the focus, reading back the
// bytes of a record file.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "catalogue/record_file.h"
#include "catalogue/record_format.h"
#include "mainwindow/tests/catalogue_files.h"
#include "mainwindow/tests/list_fixture.h"

namespace rgm::testing {

class CreationFixture : public ListFixture {
 public:
  // Writes the three record files, shows the window and loads them.
  CreationFixture(const std::vector<RecordBytes>& ingredients,
                  const std::vector<RecordBytes>& recipeLines,
                  const std::vector<RecordBytes>& menuLines) {
    WriteRecords(DataFolder() / kIngredientsFileName, RecordKind::kIngredient, ingredients);
    WriteRecords(DataFolder() / kRecipesFileName, RecordKind::kRecipeLine, recipeLines);
    WriteRecords(DataFolder() / kMenusFileName, RecordKind::kMenuLine, menuLines);
    Show();
    QApplication::setActiveWindow(window.get());
    rubrics().ReloadAll();
    platform.sound.clicks = 0;
  }

  // The bytes of a record file of the data folder.
  QByteArray Bytes(const char* file) const {
    QFile f(QString::fromStdU16String((DataFolder() / file).u16string()));
    if (!f.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
    return f.readAll();
  }

  // The bytes of a record file holding `records`.
  static QByteArray FileBytes(RecordKind kind, const std::vector<RecordBytes>& records) {
    QByteArray out;
    const RecordBytes head = MakeCountRecord(kind, static_cast<long long>(records.size()));
    out.append(head.data(), head.size());
    for (const RecordBytes& r : records) out.append(r.data(), r.size());
    return out;
  }

  // Types `text` key by key into the field, as a cook does (a character
  // that no key of the test keyboard gives arrives as input-method text).
  void Type(QLineEdit* field, const QString& text) {
    field->setFocus();
    for (const QChar c : text) {
      if (c.unicode() < 0x80) {
        QTest::keyClick(field, c.toLatin1());
      } else {
        QInputMethodEvent event;
        event.setCommitString(QString(c));
        QApplication::sendEvent(field, &event);
      }
    }
  }

  // Picks the entry that reads `text` (without its padding) in a selection
  // list, as a click does.
  bool Pick(QComboBox* combo, const QString& text) {
    int i = combo->count() - 1;
    while (i >= 0 && combo->itemText(i).trimmed() != text) --i;
    if (i < 0) return false;
    combo->setCurrentIndex(i);
    emit combo->activated(i);
    return true;
  }

  // True when the selection list holds `text` (without its padding).
  static bool Has(const QComboBox* combo, const QString& text) {
    for (int i = 0; i < combo->count(); ++i)
      if (combo->itemText(i).trimmed() == text) return true;
    return false;
  }

  // Gives `widget` the keyboard focus (a click or Tab does), from elsewhere.
  void Focus(QWidget* widget) {
    if (QWidget* current = QApplication::focusWidget()) current->clearFocus();
    widget->setFocus();
  }

  // The titles and texts of the messages shown so far, then forgets them.
  QStringList TakeMessages() {
    QStringList out;
    for (const MessageRequest& m : platform.messages.shown) out << m.title + "|" + m.text;
    platform.messages.shown.clear();
    return out;
  }
};

inline bool Shown(const QWidget* widget) { return !widget->isHidden(); }

}  // namespace rgm::testing
