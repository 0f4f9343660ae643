/*
 * Turns the outcome of a catalogue edit into what the window does next. EditFailureMessage picks a
 * French message or none, and WriteFailure builds the text for a record file or edit journal that
 * could not be written. AfterEdit either shows that message and reloads everything from disk when
 * the files changed, or applies the edit's change to the catalogue in memory and refills only the
 * lists whose names changed. A partly written edit, or one involving the journal, always gets the
 * write-failure text before the status kind is looked at.
 */
#include "windows/form/after_edit.h"

#include "base/paths.h"
#include "catalogue/edit_journal.h"
#include "catalogue/record_format.h"
#include "windows/form/catalogue_loads.h"

namespace rgm {
namespace {

// Gives the rubric whose load error text names this kind of record. Menu lines, selling prices and
// any value outside the switch all end at Menus.
Rubric RubricOf(RecordKind kind) {
  switch (kind) {
    case RecordKind::kIngredient:
      return Rubric::kIngredients;
    case RecordKind::kRecipeLine:
      return Rubric::kRecipes;
    case RecordKind::kMenuLine:
    case RecordKind::kSellingPrice:
      break;
  }
  return Rubric::kMenus;
}

const QString kNothingChanged = QStringLiteral("Rien n'a été Modifié...");

// Every notice built here has a single OK button, and its lines are joined into one text by
// JoinLines.
MessageRequest Notice(const QString& title, const QStringList& lines, MessageIcon icon) {
  return {title, JoinLines(lines), icon, MessageButtons::kOk, true};
}

// Only kRecipe gets the recipe wording; kIngredient and kOther both get the ingredient wording.
MessageRequest NameInUse(EditedItem item) {
  if (item == EditedItem::kRecipe) {
    return Notice(QStringLiteral("Recette en Double..."),
                  {QStringLiteral("Cette Recette est Déjà Présente dans votre Base de Données..."),
                   QStringLiteral("Choisissez un autre Nom, rien n'a été Modifié...")},
                  MessageIcon::kInformation);
  }
  return Notice(QStringLiteral("Ingrédient en Double..."),
                {QStringLiteral("Cet Ingrédient est Déjà Présent dans votre Base de Données..."),
                 QStringLiteral("Choisissez un autre Nom, rien n'a été Modifié...")},
                MessageIcon::kInformation);
}

// Names the journal's path when outcome.journal is set, else the record file of outcome.file in
// dataFolder. The two opening lines are kept and extended, except in the corrupt-journal and
// rolled-back-journal cases, which replace them. partlyWritten is tested before journal, so a
// partial write never gets a journal text.
MessageRequest WriteFailure(const std::filesystem::path& dataFolder, const EditOutcome& outcome) {
  const QString path = QString::fromStdString(PathText(
      outcome.journal ? EditJournalPath(dataFolder) : dataFolder / RecordFileName(outcome.file)));
  QStringList lines = {
      QStringLiteral("Impossible d'Écrire dans le Fichier (%1)...!").arg(path),
      QStringLiteral("Le Disque est peut-être Plein, ou le Fichier Protégé en Écriture...")};
  // A partial undo that still changed the files: the edit stays on disk, and the lists are
  // reloaded from it by AfterEdit.
  if (outcome.partlyWritten && outcome.filesChanged) {
    lines << QStringLiteral(
                 "Attention : la Modification n'a pu être Annulée qu'en Partie : elle est "
                 "Enregistrée, mais pourrait être Perdue en cas de Coupure de Courant...!")
          << QStringLiteral("Les Listes Montrent vos Fichiers tels qu'ils sont...");
  } else if (outcome.partlyWritten) {
    lines << QStringLiteral(
                 "Attention : la Modification n'a pu être Annulée qu'en Partie sur le Disque...!")
          << QStringLiteral(
                 "Elle le sera avant toute autre Modification, à la Sortie ou au Prochain "
                 "Démarrage : votre Base de Données restera telle qu'elle était...");
  } else if (outcome.journal && outcome.status.kind() == Status::Kind::kCorrupt) {
    // A damaged journal replaces both opening lines, path included, with the journal's own text.
    lines = QStringList{
        QStringLiteral("Le Journal d'une Modification Interrompue (%1) est Endommagé...!")
            .arg(path),
        QStringLiteral("Rien n'a été Enregistré : Quittez puis Relancez le Programme, qui en "
                       "Gardera une Copie et Vérifiera vos Fichiers..."),
    };
  } else if (outcome.journal && outcome.filesChanged) {
    lines = QStringList{
        QStringLiteral("Une Modification Interrompue a été Annulée, les Listes Montrent "
                       "Maintenant votre Base de Données telle qu'elle est...!"),
        QStringLiteral("Rien d'autre n'a été Enregistré : Vérifiez puis Refaites votre "
                       "Modification..."),
    };
  } else if (outcome.journal) {
    lines << QStringLiteral(
        "Une Modification Interrompue n'a pas pu être Annulée : Rien n'a été Enregistré, votre "
        "Base de Données est restée telle qu'elle était...");
  } else {
    lines << QStringLiteral(
        "Rien n'a été Enregistré, votre Base de Données est restée telle qu'elle était...");
  }
  return Notice(kWriteFailureTitle, lines, MessageIcon::kWarning);
}

}  // namespace

// The order matters: a partial write or a journal outcome takes the write-failure text whatever
// its status kind, so a kNameInUse status with journal set still reads as a write failure.
// kIoError leaves the switch and reaches the plain write-failure text below.
std::optional<MessageRequest> EditFailureMessage(const std::filesystem::path& dataFolder,
                                                 const EditOutcome& outcome, EditedItem item) {
  if (outcome.ok()) return std::nullopt;
  if (outcome.partlyWritten || outcome.journal) return WriteFailure(dataFolder, outcome);
  switch (outcome.status.kind()) {
    case Status::Kind::kOk:
      return std::nullopt;
    case Status::Kind::kNameInUse:
      return NameInUse(item);
    case Status::Kind::kNumberDoesNotFit:
      return Notice(QStringLiteral("Nombre Trop Grand..."),
                    {QStringLiteral("Ce Nombre ne peut pas être Enregistré dans sa Zone sans "
                                    "Perdre sa Valeur...!"),
                     kNothingChanged},
                    MessageIcon::kWarning);
    case Status::Kind::kInvalidArgument:
      return Notice(
          QStringLiteral("Saisie Incorrecte..."),
          {QStringLiteral("Cette Saisie ne peut pas être Enregistrée...!"), kNothingChanged},
          MessageIcon::kWarning);
    case Status::Kind::kNotFound:
      return Notice(QStringLiteral("Ingrédient Introuvable..."),
                    {QStringLiteral("L'Ingrédient de cette Ligne n'existe plus dans votre Base de "
                                    "Données, son Prix au Gramme est Inconnu...!"),
                     kNothingChanged},
                    MessageIcon::kWarning);
    case Status::Kind::kCorrupt:
      // For example, a corrupt kRecipeLine file gives "Gros Problèmes dans les (Recettes)" as the
      // first line.
      return Notice(QString::fromUtf8(kLoadErrorTitle), {LoadErrorText(RubricOf(outcome.file))},
                    MessageIcon::kWarning);
    case Status::Kind::kIoError:
      break;
  }
  return WriteFailure(dataFolder, outcome);
}

// Builds an outcome carrying only an IoError status and the file, with every other field at its
// default, and keeps just the text of the message.
QString WriteFailureText(const std::filesystem::path& dataFolder, RecordKind file) {
  EditOutcome outcome;
  outcome.status = Status::IoError("write");
  outcome.file = file;
  return WriteFailure(dataFolder, outcome).text;
}

// Builds a load outcome from the catalogue's items instead of reading the file. listCleared makes
// ShowLoadOutcome refill the list and drop its selection.
void ShowListFromCatalogue(WorkflowContext& context, Rubric rubric) {
  LoadOutcome outcome;
  outcome.rubric = rubric;
  outcome.listCleared = true;
  outcome.items = SelectionItems(context.catalogue, rubric);
  ShowLoadOutcome(context, outcome);
}

// Returns false only when a message was shown and the files are unchanged.
bool AfterEdit(WorkflowContext& context, const EditOutcome& outcome, EditedItem item) {
  if (const std::optional<MessageRequest> message =
          EditFailureMessage(context.dataFolder, outcome, item)) {
    context.platform.messages->Show(*message);
    if (!outcome.filesChanged) return false;
    // The files differ from the catalogue in memory here, so every rubric is read from disk again.
    LoadAllIntoForm(context);
    return true;
  }
  // ApplyChange gives one flag per rubric, indexed by the rubric's numeric value. Only the lists
  // flagged are refilled; the others keep their items and selection.
  const std::array<bool, 3> names = ApplyChange(context.catalogue, outcome.change);
  for (Rubric rubric : {Rubric::kIngredients, Rubric::kRecipes, Rubric::kMenus}) {
    if (names[static_cast<std::size_t>(rubric)]) ShowListFromCatalogue(context, rubric);
  }
  return true;
}

}  // namespace rgm
