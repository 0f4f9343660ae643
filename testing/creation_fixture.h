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
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/record_file.h"
#include "catalogue/record_format.h"
#include "testing/catalogue_files.h"
#include "testing/list_fixture.h"

namespace rgm::testing {

class CreationFixture : public ListFixture {
 public:
  // Writes the three record files, shows the window and loads them.
  CreationFixture(const std::vector<RecordBytes>& ingredients,
                  const std::vector<RecordBytes>& recipeLines,
                  const std::vector<RecordBytes>& menuLines) {
    WriteCatalogue(DataFolder(), {ingredients, recipeLines, menuLines});
    Show();
    QApplication::setActiveWindow(window.get());
    rubrics().ReloadAll();
    platform.sound.clicks = 0;
  }

  // The bytes of a record file of the data folder.
  QByteArray Bytes(const char* file) const {
    return ReadAll(QString::fromStdU16String((DataFolder() / file).u16string()));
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

// The cells of a list, row by row, without their padding.
inline QList<QStringList> Rows(const QTreeWidget* list) {
  QList<QStringList> rows;
  for (const QStringList& cells : ListFixture::Cells(list)) {
    QStringList trimmed;
    for (const QString& c : cells) trimmed << c.trimmed();
    rows << trimmed;
  }
  return rows;
}

// Opens the creation panel of a rubric: the rubric's button, then Command7,
// which reads "Créer un Ingrédient", "Créer une Recette" or "Créer un Menu".
inline void OpenPanel(CreationFixture& fx, Rubric rubric) {
  struct Opening {
    QPushButton* button;
    QString caption;
  };
  const Opening openings[] = {{fx.form().Command1, QStringLiteral("Créer un Ingrédient")},
                              {fx.form().Command2, QStringLiteral("Créer une Recette")},
                              {fx.form().Command3, QStringLiteral("Créer un Menu")}};
  const Opening& opening = openings[static_cast<int>(rubric)];
  opening.button->click();
  QCOMPARE(fx.form().Command7->text(), opening.caption);
  fx.form().Command7->click();
}

// Double-clicks Text1 (which empties it) and types the name.
inline void Name(CreationFixture& fx, const QString& name) {
  QTest::mouseDClick(fx.form().Text1, Qt::LeftButton);
  QVERIFY(fx.form().Text1->text().isEmpty());
  fx.Type(fx.form().Text1, name);
}

}  // namespace rgm::testing
