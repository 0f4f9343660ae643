/*
 * Turns the outcomes of the backup operations into French message boxes: a title and its lines,
 * where an empty title means nothing to show. FailureReason and DefectReason give the "Motif" text
 * for a failed file operation or a backup that is not whole. JournalMessage covers the edit
 * journal, and StartupMessage, ImportMessage and ExitMessage consult it before their own cases.
 * Where an accented letter's hex escape is directly followed by a letter that is also a hex digit,
 * the literal is split into two adjacent literals so that letter is not read as part of the
 * escape.
 */
#include "backup/backup_messages.h"

#include <cerrno>
#include <utility>

#include "base/errno_status.h"
#include "base/paths.h"

namespace rgm {

namespace {

// Prefix of the line that gives the reason, followed by FailureReason or DefectReason.
constexpr char kMotif[] = "Motif : ";

std::string Path(const std::filesystem::path& path) { return PathText(path); }

// An empty `end` never matches, so an empty error text cannot match every message. For example,
// text "abcd" and end "cd" compare the two characters from index 2.
bool EndsWith(const std::string& text, const std::string& end) {
  return !end.empty() && text.size() >= end.size() &&
         text.compare(text.size() - end.size(), end.size(), end) == 0;
}

BackupMessage Message(std::string title, std::vector<std::string> lines) {
  return BackupMessage{std::move(title), std::move(lines)};
}

}  // namespace

// Relies on a failed file operation's message ending with ErrnoText of its errno value. Entries
// are tried in table order and the first match wins.
std::string FailureReason(const Status& status) {
  static const std::pair<int, const char*> kReasons[] = {
      {ENOSPC, "Le Disque est Plein"},
      {EIO,
       "Erreur de Lecture ou d'\xC3\x89"
       "criture sur le Disque"},
      {EACCES, "Acc\xC3\xA8s Refus\xC3\xA9"},
      {EPERM, "Op\xC3\xA9ration non Permise"},
      {EROFS, "Le Disque est en Lecture Seule"},
      {ENOENT, "Fichier ou Dossier Introuvable"},
      {EISDIR, "Un Dossier porte ce Nom"},
      {ENOTDIR, "Un Fichier se trouve \xC3\xA0 la Place d'un Dossier"},
#ifdef EDQUOT  // no such errno value on Windows
      {EDQUOT, "Quota du Disque D\xC3\xA9pass\xC3\xA9"},
#endif
      {EEXIST, "Un Fichier porte d\xC3\xA9j\xC3\xA0 ce Nom"},
  };
  for (const auto& [error, reason] : kReasons) {
    if (EndsWith(status.message(), ErrnoText(error))) return reason;
  }
  // A not-found failure without a matching system text still gets a French reason; any other
  // failure keeps its own message.
  if (status.kind() == Status::Kind::kNotFound) return "Fichier Introuvable";
  return status.message();
}

// The fragments start in lower case and have no final period, because callers put them after
// "Motif : " or a colon and add the period themselves.
std::string DefectReason(const BackupCheck& check) {
  switch (check.defect) {
    case BackupDefect::kNone:
      return std::string();
    case BackupDefect::kUnreadable:
      return "le Fichier ne peut pas \xC3\xAAtre Lu (" + FailureReason(check.status) + ")";
    case BackupDefect::kEmpty:
      return "le Fichier est Vide";
    case BackupDefect::kPartialRecord:
      return "sa Taille n'est pas un Nombre Entier d'Enregistrements de 211 Octets";
    case BackupDefect::kNoCount:
      return "son Premier Enregistrement ne donne pas le Nombre d'Enregistrements";
    case BackupDefect::kCountBeyondEnd:
      // For example, total 12 and present 9 give "elle annonce 12 Enregistrements mais n'en
      // contient que 9".
      return "elle annonce " + std::to_string(check.total) +
             " Enregistrements mais n'en contient que " + std::to_string(check.present);
    case BackupDefect::kUnknownSource:
      return "un Enregistrement n'appartient \xC3\xA0 aucun Fichier de Donn\xC3\xA9"
             "es";
  }
  // Reached only by a defect value outside the enumerators listed.
  return std::string();
}

// Four cases in order: a damaged journal whose copy was kept (status ok) names the copy; a damaged
// journal whose copy failed names both files and the reason; an undamaged journal that could not
// be rolled back names it with the reason; otherwise the message is empty.
BackupMessage JournalMessage(const JournalOutcome& outcome) {
  const std::string kept =
      "Vos Fichiers de Donn\xC3\xA9"
      "es sont V\xC3\xA9rifi\xC3\xA9s comme au D\xC3\xA9marrage : V\xC3\xA9rifiez vos "
      "Derni\xC3\xA8res Modifications.";
  if (outcome.damaged && outcome.status.ok()) {
    return Message("Modification Interrompue...",
                   {"Le Journal d'une Modification Interrompue \xC3\xA9tait Endommag\xC3\xA9 : "
                    "il n'a pas pu \xC3\xAAtre Appliqu\xC3\xA9.",
                    "Une Copie \xC3\xA0 l'Identique en est Conserv\xC3\xA9"
                    "e :",
                    Path(outcome.copy), kept});
  }
  if (outcome.damaged) {
    return Message("Modification Interrompue...",
                   {"Le Journal d'une Modification Interrompue est Endommag\xC3\xA9 :",
                    Path(outcome.journalFile),
                    "Sa Copie n'a pas pu \xC3\xAAtre Enregistr\xC3\xA9"
                    "e :",
                    Path(outcome.copy), kMotif + FailureReason(outcome.status),
                    "Rien n'a \xC3\xA9t\xC3\xA9 Modifi\xC3\xA9 : Lib\xC3\xA9rez de la Place "
                    "puis Relancez Ragouminette."});
  }
  if (!outcome.status.ok()) {
    return Message("Modification Interrompue...",
                   {"Une Modification Interrompue n'a pas pu \xC3\xAAtre Annul\xC3\xA9"
                    "e :",
                    Path(outcome.journalFile), kMotif + FailureReason(outcome.status),
                    "Rien n'a \xC3\xA9t\xC3\xA9 Modifi\xC3\xA9 : Lib\xC3\xA9rez de la Place "
                    "puis Relancez Ragouminette."});
  }
  return {};
}

namespace {

// Declared here so that StartupMessage can call the helper defined after it.
BackupMessage StartupMessageOf(const StartupOutcome& outcome,
                               const std::filesystem::path& dataFolder);

}  // namespace

BackupMessage StartupMessage(const StartupOutcome& outcome,
                             const std::filesystem::path& dataFolder) {
  // When the journal could not be settled, the start-up check stopped there, so the journal
  // message is all there is to say. Otherwise any other start-up message replaces the note about a
  // damaged journal, which is shown only when nothing else is.
  BackupMessage journal = JournalMessage(outcome.journal);
  if (!outcome.journal.status.ok()) return journal;
  BackupMessage other = StartupMessageOf(outcome, dataFolder);
  return other.empty() ? journal : other;
}

namespace {

BackupMessage StartupMessageOf(const StartupOutcome& outcome,
                               const std::filesystem::path& dataFolder) {
  // Checks run in the order the start-up check acts: a failed conversion, then a damaged automatic
  // backup, then a failed restore, then data left unusable. The first that applies gives the
  // message.
  const std::string automatic = Path(AutomaticBackupPath(dataFolder));
  if (outcome.action == StartupAction::kConverted && !outcome.conversion.status.ok()) {
    return Message(
        "Conversion Impossible...",
        {"Vos Fichiers de Donn\xC3\xA9"
         "es de l'Ancienne Version n'ont pas pu \xC3\xAAtre Convertis :",
         Path(outcome.conversion.file), kMotif + FailureReason(outcome.conversion.status),
         "Ils sont Conserv\xC3\xA9s tels quels et la Conversion sera Reprise au Prochain "
         "D\xC3\xA9marrage."});
  }
  if (outcome.action == StartupAction::kRestored && !outcome.automaticCheck.Whole()) {
    const std::string damaged =
        "Votre Derni\xC3\xA8re Sauvegarde Automatique est Endommag\xC3\xA9"
        "e : " +
        DefectReason(outcome.automaticCheck) + ".";
    // The copy could not be kept, so the start-up check stopped before restoring: the backup stays
    // as it was.
    if (!outcome.damagedCopy.status.ok()) {
      return Message(
          "Sauvegarde Endommag\xC3\xA9"
          "e...",
          {damaged,
           "Sa Copie n'a pas pu \xC3\xAAtre Enregistr\xC3\xA9"
           "e :",
           Path(outcome.damagedCopy.file), kMotif + FailureReason(outcome.damagedCopy.status),
           "Vos Donn\xC3\xA9"
           "es n'ont pas \xC3\xA9t\xC3\xA9 Charg\xC3\xA9"
           "es et la Sauvegarde reste "
           "Intacte : Lib\xC3\xA9rez de la Place puis Relancez Ragouminette."});
    }
    // A damaged backup restored in part reports what was recovered. If staging failed, control
    // falls through to the restore failure below.
    if (outcome.restore.staged) {
      // The counts follow kRecordKinds order: ingredients, recipe lines, menu lines. The
      // selling-price count is not reported.
      const auto& c = outcome.restore.counts;
      return Message(
          "Sauvegarde Endommag\xC3\xA9"
          "e...",
          {damaged,
           "Ce qu'elle contenait a \xC3\xA9t\xC3\xA9 Restaur\xC3\xA9 : " + std::to_string(c[0]) +
               " Ingr\xC3\xA9"
               "dients, " +
               std::to_string(c[1]) + " Lignes de Recettes et " + std::to_string(c[2]) +
               " Lignes de Menus.",
           "Une Copie \xC3\xA0 l'Identique de cette Sauvegarde est Conserv\xC3\xA9"
           "e :",
           Path(outcome.damagedCopy.file)});
    }
  }
  if (outcome.action == StartupAction::kRestored && !outcome.restore.staged) {
    return Message(
        "Restauration Impossible...",
        {"Vos Donn\xC3\xA9"
         "es n'ont pas pu \xC3\xAAtre Restaur\xC3\xA9"
         "es depuis :",
         automatic, kMotif + FailureReason(outcome.restore.status),
         "Rien n'a \xC3\xA9t\xC3\xA9 Modifi\xC3\xA9 : Lib\xC3\xA9rez de la Place puis Relancez "
         "Ragouminette."});
  }
  // Any remaining start that left the data unusable is reported by naming the import journal, with
  // the outcome's own status as the reason.
  if (!outcome.dataReady) {
    return Message(
        "Importation Inachev\xC3\xA9"
        "e...",
        {"L'Importation Interrompue de votre Sauvegarde n'a pas pu \xC3\xAAtre Termin\xC3\xA9"
         "e :",
         Path(ImportJournalPath(dataFolder)), kMotif + FailureReason(outcome.status),
         "Elle sera Reprise au Prochain D\xC3\xA9marrage."});
  }
  return {};
}

}  // namespace

// A journal problem takes precedence when it could not be settled, or when the import succeeded
// despite a damaged journal. A damaged but copied journal with a failed import falls through, so
// the import failure is shown instead.
BackupMessage ImportMessage(const ImportOutcome& outcome, const std::filesystem::path& chosen) {
  if (outcome.journal.damaged || !outcome.journal.status.ok()) {
    BackupMessage journal = JournalMessage(outcome.journal);
    if (!outcome.journal.status.ok() || outcome.restored) return journal;
  }
  if (outcome.restored) return {};
  // A record file was already replaced, so the import journal stays and the next start completes
  // it.
  if (outcome.pendingAtNextStart) {
    return Message(
        "Importation Inachev\xC3\xA9"
        "e...",
        {"L'Importation de cette Sauvegarde n'a pas pu \xC3\xAAtre Termin\xC3\xA9"
         "e :",
         Path(chosen), kMotif + FailureReason(outcome.status),
         "Elle sera Termin\xC3\xA9"
         "e au Prochain D\xC3\xA9marrage : Fermez puis Relancez "
         "Ragouminette."});
  }
  // An unreadable file gets the system reason; other defects say the file is not a backup.
  if (outcome.check.defect == BackupDefect::kUnreadable) {
    return Message("Importation Impossible...",
                   {"Cette Sauvegarde n'a pas pu \xC3\xAAtre Lue :", Path(chosen),
                    kMotif + FailureReason(outcome.check.status),
                    "Vos Donn\xC3\xA9"
                    "es n'ont pas \xC3\xA9t\xC3\xA9 Modifi\xC3\xA9"
                    "es..."});
  }
  if (!outcome.check.Whole()) {
    return Message("Importation Impossible...",
                   {"Ce Fichier n'est pas une Sauvegarde de Ragouminette :", Path(chosen),
                    kMotif + DefectReason(outcome.check) + ".",
                    "Vos Donn\xC3\xA9"
                    "es n'ont pas \xC3\xA9t\xC3\xA9 Modifi\xC3\xA9"
                    "es..."});
  }
  // The saved file is either the pre-import backup or, when the record files could not be packed,
  // the folder of raw copies.
  if (!outcome.saved.status.ok()) {
    return Message("Importation Impossible...",
                   {"Vos Donn\xC3\xA9"
                    "es Actuelles n'ont pas pu \xC3\xAAtre Sauvegard\xC3\xA9"
                    "es avant "
                    "l'Importation :",
                    Path(outcome.saved.file), kMotif + FailureReason(outcome.saved.status),
                    "Vos Donn\xC3\xA9"
                    "es n'ont pas \xC3\xA9t\xC3\xA9 Modifi\xC3\xA9"
                    "es..."});
  }
  // Every other refusal, such as a failed copy into the import journal, or a finish that stopped
  // before replacing any record file and then removed the staging files and the journal.
  return Message("Importation Impossible...",
                 {"Cette Sauvegarde n'a pas pu \xC3\xAAtre Import\xC3\xA9"
                  "e :",
                  Path(chosen), kMotif + FailureReason(outcome.status),
                  "Vos Donn\xC3\xA9"
                  "es n'ont pas \xC3\xA9t\xC3\xA9 Modifi\xC3\xA9"
                  "es..."});
}

// Used both for an internal backup and for the first step of an export.
BackupMessage InternalBackupMessage(const BackupOutcome& outcome) {
  if (outcome.Complete()) return {};
  return Message("Sauvegarde Impossible...",
                 {"Votre Sauvegarde n'a pas pu \xC3\xAAtre Enregistr\xC3\xA9"
                  "e :",
                  Path(outcome.file), kMotif + FailureReason(outcome.status)});
}

// The export copies the dated backup already written in the backups folder, so that backup is
// still there when the copy fails.
BackupMessage ExportMessage(const ExportOutcome& outcome) {
  if (outcome.status.ok()) return {};
  return Message("Exportation Impossible...",
                 {"Votre Sauvegarde n'a pas pu \xC3\xAAtre Copi\xC3\xA9"
                  "e vers :",
                  Path(outcome.file), kMotif + FailureReason(outcome.status),
                  "Elle reste Disponible dans le R\xC3\xA9pertoire Interne des Sauvegardes."});
}

// The journal message is shown when the journal could not be settled (packing then never started),
// or when packing succeeded despite a damaged journal. A packing failure outranks a damaged
// journal whose copy was kept.
BackupMessage ExitMessage(const ExitOutcome& outcome) {
  if (!outcome.journal.status.ok() || (outcome.status.ok() && outcome.journal.damaged))
    return JournalMessage(outcome.journal);
  if (outcome.status.ok()) return {};
  return Message("Sauvegarde Automatique Impossible...",
                 {"La Sauvegarde Automatique de vos Donn\xC3\xA9"
                  "es n'a pas pu \xC3\xAAtre Enregistr\xC3\xA9"
                  "e...",
                  kMotif + FailureReason(outcome.status),
                  "Vos Fichiers de Donn\xC3\xA9"
                  "es sont Conserv\xC3\xA9s tels quels et seront Repris au "
                  "Prochain D\xC3\xA9marrage."});
}

// Fixed text with no outcome: it is shown for any later action while the start-up check's result
// keeps the record files unused.
BackupMessage DataNotReadyMessage() {
  return Message(
      "Donn\xC3\xA9"
      "es non Charg\xC3\xA9"
      "es...",
      {"Vos Donn\xC3\xA9"
       "es n'ont pas pu \xC3\xAAtre Charg\xC3\xA9"
       "es au D\xC3\xA9marrage et restent "
       "telles quelles.",
       "Fermez puis Relancez Ragouminette, ou Importez une Sauvegarde."});
}

}  // namespace rgm
