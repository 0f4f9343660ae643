// Every name field of the editing workflows, walked with the inputs of the
// name rule: a control character typed, pasted or dropped is refused with a
// message and the field keeps its text; a name of spaces only gets the
// empty-name behaviour of its workflow; leading spaces are not stored.
#include "windows/editing/name_entry.h"

#include <QClipboard>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QTest>
#include <functional>

#include "catalogue/catalogue.h"
#include "catalogue/numbers.h"
#include "testing/creation_fixture.h"

using namespace rgm;
using namespace rgm::testing;

namespace {

const QString kForbidden = QStringLiteral("Caractère Interdit...");

std::vector<RecordBytes> Ingredients() {
  return {Ingredient("Beurre", "10.00"), Ingredient("Farine", "2.00"), Ingredient("Sucre", "1.50")};
}
std::vector<RecordBytes> Recipes() {
  return {RecipeLine("Tarte", "Beurre", "200", "02.00"),
          RecipeLine("Tarte", "Farine", "300", "00.60")};
}
std::vector<RecordBytes> Menus() { return {MenuLine("Dimanche", "Tarte", "2.6", "4")}; }

// Clicks the cell (row, column 1-based) of ListView1.
void ClickCell(CreationFixture& fx, int row, int column) {
  QTreeWidget* list = fx.form().ListView1;
  QTreeWidgetItem* item = list->topLevelItem(row);
  QVERIFY(item != nullptr);
  const int x = list->header()->sectionViewportPosition(column - 1) + 4;
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    QPoint(x, list->visualItemRect(item).center().y()));
}

// One name field: how it is opened, how a name typed into it is confirmed,
// and what its workflow does with a name of spaces only.
struct NameField {
  const char* label;
  Rubric listedIn;
  std::function<QLineEdit*(CreationFixture&)> open;
  // Puts `name` into the opened field, as typed, and confirms it.
  std::function<void(CreationFixture&, const QString& name)> confirm;
  // The message that a name of spaces only gets ("" when the workflow
  // simply offers nothing, as a composition name of fewer than 3 characters).
  QString emptyTitle;
};

void SetTyped(QLineEdit* field, const QString& name) {
  field->selectAll();
  QTest::keyClick(field, Qt::Key_Backspace);
  QTest::keyClicks(field, name);
}

std::vector<NameField> NameFields() {
  auto openCell = [](Rubric rubric, const char* shown, int row, int column) {
    return [=](CreationFixture& fx) {
      QPushButton* rubrics[] = {fx.form().Command1, fx.form().Command2, fx.form().Command3};
      rubrics[static_cast<int>(rubric)]->click();
      if (shown != nullptr) {
        fx.Pick(rubric == Rubric::kRecipes ? fx.form().Combo2 : fx.form().Combo3, shown);
      }
      ClickCell(fx, row, column);
      return fx.form().Text2;
    };
  };
  auto enter = [](CreationFixture& fx, const QString& name) {
    SetTyped(fx.form().Text2, name);
    QTest::keyClick(fx.form().Text2, Qt::Key_Return);
  };
  return {
      {"ingredient creation (Text4)", Rubric::kIngredients,
       [](CreationFixture& fx) {
         fx.form().Command1->click();
         fx.form().Command7->click();
         return fx.form().Text4;
       },
       [](CreationFixture& fx, const QString& name) {
         SetTyped(fx.form().Text4, name);
         fx.Type(fx.form().Text5, "3");
         fx.form().Command14->click();
       },
       QStringLiteral("Impossible de Créer un Ingrédient sans Nom...")},
      {"recipe composition (Text1)", Rubric::kRecipes,
       [](CreationFixture& fx) {
         fx.form().Command2->click();
         fx.form().Command7->click();
         return fx.form().Text1;
       },
       [](CreationFixture& fx, const QString& name) {
         Principale3Form& f = fx.form();
         SetTyped(f.Text1, name);
         if (!Shown(f.Command9)) return;
         fx.Focus(f.Command9);
         fx.Pick(f.Combo1, "Sucre");
         fx.Type(f.Text6, "100");
         QTest::keyClick(f.Text6, Qt::Key_Return);
         f.Command10->click();
       },
       QString()},
      {"menu composition (Text1)", Rubric::kMenus,
       [](CreationFixture& fx) {
         fx.form().Command3->click();
         fx.form().Command7->click();
         return fx.form().Text1;
       },
       [](CreationFixture& fx, const QString& name) {
         Principale3Form& f = fx.form();
         SetTyped(f.Text1, name);
         if (!Shown(f.Command9)) return;
         fx.Focus(f.Command9);
         fx.Pick(f.Combo2, "Tarte");
         f.Command10->click();
       },
       QString()},
      {"ingredient name cell (Text2)", Rubric::kIngredients,
       openCell(Rubric::kIngredients, nullptr, 1, 2), enter,
       QStringLiteral("Saisie Incomplète...")},
      {"ingredient of a recipe cell (Text2)", Rubric::kIngredients,
       openCell(Rubric::kRecipes, "Tarte", 0, 2), enter, QStringLiteral("Saisie Incomplète...")},
      {"recipe of a menu cell (Text2)", Rubric::kRecipes,
       openCell(Rubric::kMenus, "Dimanche", 0, 3), enter, QStringLiteral("Saisie Incomplète...")},
  };
}

// The names listed by a rubric, read again from the files, as stored (with
// the padding of their field, and any space they start with).
QStringList Listed(CreationFixture& fx, Rubric rubric) {
  Catalogue c;
  const auto loads = LoadAll(fx.DataFolder(), c);
  QStringList out;
  for (const std::string& item : loads[static_cast<std::size_t>(rubric)].items) {
    out << QString::fromStdString(item).trimmed();
    if (item.starts_with(' ')) out << QStringLiteral("<a name that starts with a space>");
  }
  return out;
}

QByteArray AllFiles(CreationFixture& fx) {
  return fx.Bytes(kIngredientsFileName) + fx.Bytes(kRecipesFileName) + fx.Bytes(kMenusFileName);
}

// The ways a control character reaches a field.
void Paste(QLineEdit* field, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  field->setFocus();
  QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}
void InputMethod(QLineEdit* field, const QString& text) {
  QInputMethodEvent event;
  event.setCommitString(text);
  QApplication::sendEvent(field, &event);
}
void Drop(QLineEdit* field, const QString& text) {
  QMimeData data;
  data.setText(text);
  const QPoint at(4, field->height() / 2);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(field, &enter);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(field, &drop);
}

}  // namespace

class NameEntryTest : public QObject {
  Q_OBJECT
 private slots:
  void AControlCharacterIsRefusedWithAMessage() {
    const struct {
      const char* how;
      std::function<void(QLineEdit*, const QString&)> put;
      QString text;
    } ways[] = {
        {"pasted", Paste, QStringLiteral("\tPoivre")},
        {"typed through an input method", InputMethod,
         QStringLiteral("Sel\x01"
                        "fin")},
        {"dropped", Drop, QStringLiteral("Sel\x7f")},
        {"pasted on several lines", Paste, QStringLiteral("Sel\nfin")},
    };
    for (const NameField& field : NameFields()) {
      CreationFixture fx(Ingredients(), Recipes(), Menus());
      QLineEdit* edit = field.open(fx);
      QVERIFY2(edit->isVisible(), field.label);
      for (const auto& way : ways) {
        const QString at = QStringLiteral("%1, %2").arg(field.label, way.how);
        edit->setText("Abc");
        edit->setCursorPosition(1);
        fx.TakeMessages();
        way.put(edit, way.text);
        QCOMPARE(edit->text(), QStringLiteral("Abc"));
        QTRY_COMPARE_WITH_TIMEOUT(fx.platform.messages.shown.size(), 1, 5000);
        QVERIFY2(fx.platform.messages.shown[0].title == kForbidden, qPrintable(at));
        // A clean text goes in as usual.
        fx.TakeMessages();
        edit->setCursorPosition(1);
        InputMethod(edit, "x");
        QCOMPARE(edit->text(), QStringLiteral("Axbc"));
        QCoreApplication::processEvents();
        QVERIFY2(fx.platform.messages.shown.isEmpty(), qPrintable(at));
      }
    }
  }

  void ANameOfSpacesOnlyIsEmpty() {
    for (const NameField& field : NameFields()) {
      CreationFixture fx(Ingredients(), Recipes(), Menus());
      const QByteArray before = AllFiles(fx);
      field.open(fx);
      fx.TakeMessages();
      field.confirm(fx, "     ");
      const QList<MessageRequest> shown = fx.platform.messages.shown;
      QVERIFY2(AllFiles(fx) == before, field.label);
      if (field.emptyTitle.isEmpty()) {
        QVERIFY2(shown.isEmpty(), field.label);
        QVERIFY2(!Shown(fx.form().Command9), field.label);
      } else {
        QVERIFY2(shown.size() == 1 && shown[0].title == field.emptyTitle, field.label);
      }
    }
  }

  void LeadingSpacesAreNotStored() {
    for (const NameField& field : NameFields()) {
      CreationFixture fx(Ingredients(), Recipes(), Menus());
      field.open(fx);
      fx.TakeMessages();
      field.confirm(fx, "  Gratin");
      QVERIFY2(fx.platform.messages.shown.isEmpty(), field.label);
      const QStringList listed = Listed(fx, field.listedIn);
      QVERIFY2(listed.contains("Gratin"), field.label);
      QVERIFY2(!listed.contains("<a name that starts with a space>"), field.label);
    }
  }

  // The finding: Home, a space, Enter on a recipe of the Menus list.
  void ARecipeRenamedFromTheMenusWithALeadingSpaceStaysListed() {
    CreationFixture fx(Ingredients(), Recipes(), Menus());
    QLineEdit* edit = NameFields()[5].open(fx);
    QCOMPARE(edit->text().trimmed(), QStringLiteral("Tarte"));
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Space);
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(fx.platform.messages.shown.isEmpty());
    QVERIFY(Listed(fx, Rubric::kRecipes).contains("Tarte"));
    Catalogue c;
    LoadAll(fx.DataFolder(), c);
    QCOMPARE(c.RecipeLineCount, 2);
    QVERIFY(!c.RecipeLineTable[1].empty() && !c.RecipeLineTable[2].empty());
  }

  // A name with a control character that is already in the field (a name
  // stored before the rule) is refused when it is confirmed.
  void AStoredNameWithAControlCharacterIsRefusedAtConfirm() {
    for (const NameField& field : NameFields()) {
      if (QString(field.label).contains("Text1")) continue;  // Text1 opens empty
      CreationFixture fx(Ingredients(), Recipes(), Menus());
      const QByteArray before = AllFiles(fx);
      QLineEdit* edit = field.open(fx);
      fx.TakeMessages();
      edit->setText(QStringLiteral("Sel\tfin"));
      if (edit == fx.form().Text4) {
        fx.Type(fx.form().Text5, "3");
        fx.form().Command14->click();
      } else {
        QTest::keyClick(edit, Qt::Key_Return);
      }
      QVERIFY2(AllFiles(fx) == before, field.label);
      QVERIFY2(fx.platform.messages.shown.size() == 1 &&
                   fx.platform.messages.shown[0].title == kForbidden,
               field.label);
    }
  }
};

QTEST_MAIN(NameEntryTest)
#include "name_entry_test.moc"
