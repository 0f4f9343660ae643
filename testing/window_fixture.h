// Shared pieces of the main-window tests: a program folder in a temporary
// folder, the platform doubles, and small builders of backup bytes (the
// records and record files come from catalogue_files.h).
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "backup/backup_format.h"
#include "windows/main/convertion.h"
#include "windows/main/principale3.h"
#include "platform/test_doubles.h"
#include "testing/catalogue_files.h"

namespace rgm::testing {

// 2 ingredients, 3 recipe lines, 1 menu line.
inline Records Tarte() {
  return {{Ingredient("Beurre doux", "9.80"), Ingredient("Farine de blé T55", "1.20")},
          {RecipeLine("Tarte", "Beurre doux", "100", "00.98"),
           RecipeLine("Tarte", "Farine de blé T55", "200", "00.24"),
           RecipeLine("Crumble", "Beurre doux", "50", "00.49")},
          {MenuLine("Menu du Jour", "Tarte", "1.22", "6")}};
}

// 1 ingredient, no recipe, no menu.
inline Records Sel() { return {{Ingredient("Sel fin", "0.90")}, {}, {}}; }

// The bytes of a backup holding the catalogue: record 1 with the count, then
// the records of each file in order with their source.
inline QByteArray BackupBytes(const Records& c) {
  const long long total = c.ingredients.size() + c.recipeLines.size() + c.menuLines.size();
  QByteArray out;
  const BackupRecord head = MakeBackupCountRecord(total);
  out.append(head.data(), head.size());
  auto add = [&](const std::vector<RecordBytes>& records, char source) {
    for (const RecordBytes& r : records) {
      const BackupRecord b = MakeBackupDataRecord(std::string_view(r.data(), r.size()), source);
      out.append(b.data(), b.size());
    }
  };
  add(c.ingredients, kIngredientSource);
  add(c.recipeLines, kRecipeLineSource);
  add(c.menuLines, kMenuLineSource);
  return out;
}

// A program folder in a temporary folder, with the doubles in place.
class WindowFixture {
 public:
  WindowFixture() {
    fake.system.programFolder = folder.path();
    fake.system.homeFolder = home.path();
    fake.system.desktopFolder = home.path();
  }
  QString Program(const QString& relative) const { return QDir(folder.path()).filePath(relative); }
  QString Data(const QString& relative) const {
    return QDir(folder.path()).filePath(QStringLiteral("RecettesQZ/") + relative);
  }
  QString AutomaticBackup() const { return Data(QStringLiteral("Dernière Sauvegarde.qz5")); }
  QString BackupsFolder() const { return Data(QStringLiteral("Sauvegardes")); }
  QStringList DatedBackups() const {
    return QDir(BackupsFolder()).entryList({QStringLiteral("*.qz5")}, QDir::Files, QDir::Name);
  }
  QStringList RecordFiles() const {
    QStringList present;
    for (const char* name : {"Ingredients.qz1", "Recettes.qz2", "Menus.qz3"}) {
      if (QFile::exists(Data(QString::fromLatin1(name)))) present << QString::fromLatin1(name);
    }
    return present;
  }
  // Starts the window; the start-up data check and the reload it asked for
  // have run when it returns, without waiting for their timers.
  std::unique_ptr<Principale3> Start() {
    auto window = std::make_unique<Principale3>();
    window->Load();
    window->RunStartupSteps();
    return window;
  }

  QTemporaryDir folder;
  QTemporaryDir home;
  FakePlatform fake;
};

}  // namespace rgm::testing
