// A main window on a small catalogue in a temporary program folder, with the
// platform doubles in place, for the tests of the editing workflows: writes
// the three record files, drives the window as a user does (rubric buttons,
// selection lists, a click on a cell, typing into the edit field, menu items)
// and reads the files back byte for byte.
#pragma once

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <vector>

#include "catalogue/record_file.h"
#include "catalogue/record_format.h"
#include "windows/form/catalogue_loads.h"
#include "windows/main/convertion.h"
#include "windows/main/principale3.h"
#include "windows/main/rubrics.h"
#include "platform/test_doubles.h"
#include "testing/catalogue_files.h"

namespace rgm::testing {

// The bytes of the three files ("<missing>" for a missing file).
struct FileBytes {
  QByteArray ingredients, recipes, menus;
  bool operator==(const FileBytes&) const = default;
};

// A record file holding `records` as written over `before`: the count record
// and the records, then whatever `before` held past them (a file is never
// shortened).
inline QByteArray WrittenOver(RecordKind kind, const std::vector<RecordBytes>& records,
                              const QByteArray& before = QByteArray()) {
  QByteArray out = RecordFileBytes(kind, records);
  if (before.size() > out.size()) out.append(before.mid(out.size()));
  return out;
}

inline FileBytes FilesOf(const Records& r, const FileBytes& before = FileBytes()) {
  return {WrittenOver(RecordKind::kIngredient, r.ingredients, before.ingredients),
          WrittenOver(RecordKind::kRecipeLine, r.recipeLines, before.recipes),
          WrittenOver(RecordKind::kMenuLine, r.menuLines, before.menus)};
}

// Three ingredients, three recipes, three menus:
//   ingredients  0 Beurre 10.00, 1 Farine 2.00, 2 Sucre 1.50
//   recipe lines 0 Tarte/Beurre 200, 1 Tarte/Farine 300, 2 Crumble/Beurre 100,
//                3 Crumble/Sucre 100, 4 Sablé/Farine 100
//   menu lines   0 Dimanche/Tarte (4 parts), 1 Dimanche/Crumble (2),
//                2 Lundi/Tarte (6), 3 Lundi/Sablé (3), 4 Goûter/Sablé (1)
inline Records Cuisine() {
  return {
      {Ingredient("Beurre", "10.00"), Ingredient("Farine", "2.00"), Ingredient("Sucre", "1.50")},
      {RecipeLine("Tarte", "Beurre", "200", "02.00"), RecipeLine("Tarte", "Farine", "300", "00.60"),
       RecipeLine("Crumble", "Beurre", "100", "01.00"),
       RecipeLine("Crumble", "Sucre", "100", "00.15"),
       RecipeLine("Sablé", "Farine", "100", "00.20")},
      {MenuLine("Dimanche", "Tarte", "2.6", "4"), MenuLine("Dimanche", "Crumble", "1.15", "2"),
       MenuLine("Lundi", "Tarte", "2.6", "6"), MenuLine("Lundi", "Sablé", "0.2", "3"),
       MenuLine("Goûter", "Sablé", "0.2", "1")}};
}

class EditingFixture {
 public:
  explicit EditingFixture(const Records& records) {
    fake.system.programFolder = dir.path();
    window = std::make_unique<Principale3>();
    window->Load();
    // The start-up data check runs now; the reload it may have asked for is
    // done by hand below, on the records written.
    window->RunStartupCheck();
    window->form().Timer11->stop();
    Write(records);
    // The catalogue as the reload after the start-up leaves it.
    LoadAllIntoForm(window->context());
    initial = Read();
    exposed = QTest::qWaitForWindowExposed(window.get());
  }

  std::filesystem::path DataFolder() const {
    return std::filesystem::path(dir.path().toStdU16String()) / kDataFolderName;
  }
  QString FilePath(const char* name) const {
    return QDir(dir.path()).filePath(QStringLiteral("RecettesQZ/") + QString::fromUtf8(name));
  }

  void Write(const Records& r) const { WriteCatalogue(DataFolder(), r); }

  FileBytes Read() const {
    return {ReadAll(FilePath(kIngredientsFileName)), ReadAll(FilePath(kRecipesFileName)),
            ReadAll(FilePath(kMenusFileName))};
  }

  Principale3Form& form() { return window->form(); }
  FormState& state() { return window->state(); }

  // Opens a rubric with its button.
  void Open(Rubric rubric) {
    QPushButton* buttons[] = {form().Command1, form().Command2, form().Command3};
    buttons[static_cast<int>(rubric)]->click();
  }

  // Picks `name` in a selection list as the user does.
  void Pick(QComboBox* combo, const QString& name) {
    int index = -1;
    for (int i = 0; i < combo->count() && index < 0; ++i) {
      if (combo->itemText(i).trimmed() == name) index = i;
    }
    QVERIFY2(index >= 0, qPrintable(name));
    combo->setCurrentIndex(index);
    emit combo->activated(index);
  }

  // The row of ListView1 whose column (1-based) reads `text` (trimmed).
  int Row(int column, const QString& text) {
    QTreeWidget* list = form().ListView1;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
      if (list->topLevelItem(i)->text(column - 1).trimmed() == text) return i;
    }
    return -1;
  }

  // Clicks the cell (row, column 1-based) of ListView1 with the left button.
  void ClickCell(int row, int column) {
    QTreeWidget* list = form().ListView1;
    QTreeWidgetItem* item = list->topLevelItem(row);
    QVERIFY(item != nullptr);
    const QRect rect = list->visualItemRect(item);
    const int x = list->header()->sectionViewportPosition(column - 1) + 4;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(x, rect.center().y()));
  }

  // Replaces the text of the open edit field by typing `text`, then Enter.
  void TypeAndEnter(const QString& text) {
    QLineEdit* field = form().Text2;
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
  }

  // Clicks the cell of the row whose `keyColumn` reads `key`, then types.
  void Edit(int keyColumn, const QString& key, int column, const QString& text) {
    const int row = Row(keyColumn, key);
    QVERIFY2(row >= 0, qPrintable(key));
    ClickCell(row, column);
    QVERIFY(form().Text2->isVisible());
    TypeAndEnter(text);
  }

  // Selects the row whose column reads `text`, as a click on it does.
  void Select(int column, const QString& text) {
    const int row = Row(column, text);
    QVERIFY2(row >= 0, qPrintable(text));
    ClickCell(row, column);
  }

  QTemporaryDir dir;
  FakePlatform fake;
  std::unique_ptr<Principale3> window;
  // The answers of the next message boxes, in order.
  void Answers(std::initializer_list<MessageAnswer> answers) {
    fake.messages.answers.clear();
    for (MessageAnswer a : answers) fake.messages.answers.enqueue(a);
  }

  FileBytes initial;
  bool exposed = false;
};

}  // namespace rgm::testing
