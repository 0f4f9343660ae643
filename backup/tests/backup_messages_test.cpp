/*
 * Tests of the French texts shown to the user. FailureReason turns a few errno values into fixed
 * phrases and passes any other message through as it stands. DefectReason explains a BackupCheck
 * using its numbers. StartupMessage and ImportMessage are built here from real start-up and import
 * outcomes in a temporary data folder.
 */
#include "backup/backup_messages.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "backup_test_util.h"
#include "base/errno_status.h"

namespace rgm {
namespace {

using namespace rgm::testing;

TEST(BackupMessagesTest, ReasonsAreFrench) {
  EXPECT_EQ(FailureReason(ErrnoStatus(ENOSPC, "cannot write", "/d/a.qz5")), "Le Disque est Plein");
  EXPECT_EQ(FailureReason(ErrnoStatus(EACCES, "cannot create", "/d/a.qz5")),
            "Acc\xC3\xA8s Refus\xC3\xA9");
  // A status that carries no known errno keeps its own message.
  EXPECT_EQ(FailureReason(Status::IoError("odd")), "odd");

  BackupCheck check;
  check.defect = BackupDefect::kCountBeyondEnd;
  check.total = 9;
  check.present = 6;
  // kCountBeyondEnd puts the announced total and the present count into the sentence.
  EXPECT_EQ(DefectReason(check), "elle annonce 9 Enregistrements mais n'en contient que 6");
}

// The messages of the start-up check and of an import, from real outcomes.
TEST(BackupMessagesTest, StartupAndImportMessages) {
  TempFolder tmp("RecettesQZ");
  fs::path data = tmp.path();
  std::tm now = Time(3, 2, 2026, 9, 5, 7);
  // One extra byte makes the size no longer a multiple of 211, so the automatic backup is damaged.
  WriteBytes(AutomaticBackupPath(data), SampleBackup() + "x");
  StartupOutcome start = StartupCheck(data, now);
  BackupMessage m = StartupMessage(start, data);
  EXPECT_EQ(m.title,
            "Sauvegarde Endommag\xC3\xA9"
            "e...");
  ASSERT_EQ(m.lines.size(), 4u);
  EXPECT_EQ(m.lines[0],
            "Votre Derni\xC3\xA8re Sauvegarde Automatique est Endommag\xC3\xA9"
            "e : sa "
            "Taille n'est pas un Nombre Entier d'Enregistrements de 211 Octets.");
  // The sample's 2, 3 and 1 records are still restored despite the extra byte.
  EXPECT_EQ(m.lines[1],
            "Ce qu'elle contenait a \xC3\xA9t\xC3\xA9 Restaur\xC3\xA9 : 2 Ingr\xC3\xA9"
            "dients, 3 Lignes de Recettes et 1 Lignes de Menus.");
  // The last line names the file of the damaged copy.
  EXPECT_EQ(m.lines[3], PathText(start.damagedCopy.file));
  EXPECT_TRUE(StartupMessage(StartupCheck(data, now), data).empty());

  fs::path text = tmp.path().parent_path() / "notes.txt";
  WriteBytes(text, "Ceci n'est pas une sauvegarde.");
  m = ImportMessage(ImportBackup(text, data, now), text);
  EXPECT_EQ(m.title, "Importation Impossible...");
  EXPECT_EQ(m.lines,
            (std::vector<std::string>{
                "Ce Fichier n'est pas une Sauvegarde de Ragouminette :", PathText(text),
                "Motif : sa Taille n'est pas un Nombre Entier d'Enregistrements de 211 Octets.",
                "Vos Donn\xC3\xA9"
                "es n'ont pas \xC3\xA9t\xC3\xA9 Modifi\xC3\xA9"
                "es..."}));
}

}  // namespace
}  // namespace rgm
