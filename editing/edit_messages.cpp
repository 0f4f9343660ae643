/*
 * Turns the outcome of a catalogue edit into the message box the user sees, or into none when the
 * edit went through. EditFailureMessage picks the message. A partly written edit always gets the
 * write-failure text. Otherwise the status kind chooses a notice, and an I/O error falls through
 * to the write-failure text. ShowEditOutcome shows the chosen message through the context's
 * message boxes and reports whether the window should show the files again. Every notice is built
 * by Notice with a single OK button.
 */
#include "editing/edit_messages.h"

#include "catalogue/record_format.h"
#include "mainform/catalogue_loads.h"

namespace rgm {
namespace {

// Names the file an edit touched, for the path in the write-failure text. kMenuLine, and anything
// the switch does not return for, ends at the menus file.
const char* FileName(RecordKind kind) {
  switch (kind) {
    case RecordKind::kIngredient:
      return kIngredientsFileName;
    case RecordKind::kRecipeLine:
      return kRecipesFileName;
    case RecordKind::kMenuLine:
      break;
  }
  return kMenusFileName;
}

// Same mapping, but to the rubric whose load-error text a kCorrupt outcome reports.
Rubric RubricOf(RecordKind kind) {
  switch (kind) {
    case RecordKind::kIngredient:
      return Rubric::kIngredients;
    case RecordKind::kRecipeLine:
      return Rubric::kRecipes;
    case RecordKind::kMenuLine:
      break;
  }
  return Rubric::kMenus;
}

// The closing line shared by the notices whose edit left every file as it was.
const QString kNothingChanged = QStringLiteral("Rien n'a été Modifié...");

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

// The path shown is built from dataFolder and the file named by outcome.file. The closing lines
// depend on partlyWritten: a partly saved change warns that costs may no longer agree and points
// to a backup or redoing the change, while anything else says nothing was saved.
MessageRequest WriteFailure(const std::filesystem::path& dataFolder, const EditOutcome& outcome) {
  const QString path = QString::fromStdString(PathText(dataFolder / FileName(outcome.file)));
  QStringList lines = {
      QStringLiteral("Impossible d'Écrire dans le Fichier (%1)...!").arg(path),
      QStringLiteral("Le Disque est peut-être Plein, ou le Fichier Protégé en Écriture...")};
  if (outcome.partlyWritten) {
    lines << QStringLiteral(
                 "Attention : la Modification n'a été Enregistrée qu'en Partie, les Coûts des "
                 "Recettes et des Menus peuvent ne plus Correspondre...!")
          << QStringLiteral(
                 "Importez une Sauvegarde ou Refaites la Modification une fois le Problème "
                 "Réglé...");
  } else {
    lines << QStringLiteral(
        "Rien n'a été Enregistré, votre Base de Données est restée telle qu'elle était...");
  }
  return Notice(QStringLiteral("Enregistrement Impossible..."), lines, MessageIcon::kWarning);
}

}  // namespace

std::optional<MessageRequest> EditFailureMessage(const std::filesystem::path& dataFolder,
                                                 const EditOutcome& outcome, EditedItem item) {
  // A successful outcome never produces a message, whatever the edited item is.
  if (outcome.ok()) return std::nullopt;
  // Checked before the status kind, so a half-saved edit is always reported as a write failure,
  // even when its status is name-in-use or damaged data.
  if (outcome.partlyWritten) return WriteFailure(dataFolder, outcome);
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
    // Damaged data reuses the load-error title and the text of the rubric matching the edited
    // file, so the user sees the same wording as a failed load.
    case Status::Kind::kCorrupt:
      return Notice(QString::fromUtf8(kLoadErrorTitle), {LoadErrorText(RubricOf(outcome.file))},
                    MessageIcon::kWarning);
    // kIoError leaves the switch and reaches the write-failure message. partlyWritten is false by
    // then, so that message says nothing was saved.
    case Status::Kind::kIoError:
      break;
  }
  return WriteFailure(dataFolder, outcome);
}

// Returns true exactly when EditFailureMessage gives no message; otherwise the message is shown
// first and false is returned.
bool ShowEditOutcome(WorkflowContext& context, const EditOutcome& outcome, EditedItem item) {
  const std::optional<MessageRequest> message =
      EditFailureMessage(context.dataFolder, outcome, item);
  if (!message) return true;
  context.platform.messages->Show(*message);
  return false;
}

}  // namespace rgm
