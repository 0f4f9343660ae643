// A main window on a temporary program folder with the platform doubles in
// place, for the window tests.
#pragma once

#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <memory>

#include "catalogue/record_format.h"
#include "windows/form/catalogue_loads.h"
#include "windows/main/convertion.h"
#include "windows/main/principale3.h"
#include "windows/main/rubrics.h"
#include "platform/test_doubles.h"

namespace rgm::testing {

class ListFixture {
 public:
  ListFixture() {
    platform.system.programFolder = dir.path();
    window = std::make_unique<Principale3>();
    window->Load();
    // The start-up data check runs now; the tests drive the loads themselves.
    window->RunStartupCheck();
    window->form().Timer11->stop();
  }

  std::filesystem::path DataFolder() const {
    return std::filesystem::path(dir.path().toStdU16String()) / kDataFolderName;
  }

  void Show() { QVERIFY(QTest::qWaitForWindowExposed(window.get())); }

  Principale3Form& form() { return window->form(); }
  FormState& state() { return window->state(); }
  Rubrics& rubrics() { return window->rubrics(); }

  // The cells of ListView1 (or another list), row by row.
  static QList<QStringList> Cells(const QTreeWidget* list) {
    QList<QStringList> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
      QStringList cells;
      for (int c = 0; c < list->columnCount(); ++c) cells << list->topLevelItem(i)->text(c);
      rows << cells;
    }
    return rows;
  }

  static QStringList Headers(const QTreeWidget* list) {
    QStringList headers;
    for (int c = 0; c < list->columnCount(); ++c) headers << list->headerItem()->text(c);
    return headers;
  }

  static QList<int> WidthsTwips(const QTreeWidget* list) {
    QList<int> widths;
    for (int c = 0; c < list->columnCount(); ++c) {
      widths << list->header()->sectionSize(c) * kTwipsPerPixel;
    }
    return widths;
  }

  // The column (0-based) of the list in one column of cells.
  static QStringList Column(const QTreeWidget* list, int column) {
    QStringList cells;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      cells << list->topLevelItem(i)->text(column);
    return cells;
  }

  QTemporaryDir dir;
  FakePlatform platform;
  std::unique_ptr<Principale3> window;
};

// True when the widget is not hidden (its window may not be shown).
inline bool Shown(const QWidget* widget) { return !widget->isHidden(); }

// The "Erreur Irrécupérable..." text of a list builder for "(Ingrédients)",
// "(Recettes)" or "(Menus)".
inline QString CorruptListText(const QString& file) {
  return QStringLiteral("Cette Sauvegarde ou ce Fichier de Données (") + file +
         QStringLiteral(
             ") semble être Corompu...!\r\n"
             "Ces Données sont Inutilisables, vous devez Importer une Sauvegarde Réalisée par "
             "son soins...\r\n"
             "ou Choisir une Sauvegarde Automatique dans le Menu Principal\r\n"
             "en Cliquant sur (Sauvegarde des Données)...");
}

}  // namespace rgm::testing
