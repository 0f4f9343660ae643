// The loads of the catalogue as the main window shows them, for every
// workflow that reloads after a change: each load reads its record file into
// the catalogue, refills its selection list and the caption of its rubric
// button, and shows the print icon Image23; a damaged file shows the
// "Erreur dans le Fichier..." message. The texts are built here, from what
// the catalogue's loaders return.
#pragma once

#include <QString>

#include "catalogue/catalogue.h"
#include "windows/form/workflow_context.h"

namespace rgm {

// Title of the message box shown when a load fails.
inline constexpr char kLoadErrorTitle[] = "Erreur dans le Fichier...";

// "Ingrédients", "Recettes" or "Menus".
QString RubricName(Rubric rubric);

// The caption of a rubric button: "Ingrédients (12)", "Recettes (3)",
// "Menus (0)".
QString RubricCaption(Rubric rubric, std::size_t itemCount);

// The text of the load error message, its five lines joined by "\r\n",
// the first one "Gros Problèmes dans les (Ingrédients)" (or Recettes, Menus).
QString LoadErrorText(Rubric rubric);

// What the window does with a load outcome. The list is refilled when the
// load cleared it (with the items read so far after a failure). Only a
// complete load sets the rubric caption and the print icon, which shows when
// the list has at least one item; a failure leaves both as they were and
// shows the message (kLoadErrorTitle, LoadErrorText, warning icon, OK).
//
// A load that ran out of memory shows OutOfMemoryText instead
// (kOutOfMemoryTitle, error icon, OK) and ends the program at once, without
// the exit packing: every file stays as it is, and the next start tries
// again. Returns false then (the caller does nothing more), true otherwise.
bool ShowLoadOutcome(WorkflowContext& context, const LoadOutcome& outcome);

inline constexpr char kOutOfMemoryTitle[] = "Mémoire Insuffisante...";
QString OutOfMemoryText();

// Each load reads its file from the context's data folder and shows the
// outcome.
void LoadIngredientsIntoForm(WorkflowContext& context);
void LoadRecipesIntoForm(WorkflowContext& context);
// The menus, then their selling prices (LoadSellingPricesIntoForm).
void LoadMenusIntoForm(WorkflowContext& context);
// Reads the selling prices into the catalogue; a file that cannot be read
// leaves no selling price and says so (kLoadErrorTitle, SellingPriceLoadErrorText).
void LoadSellingPricesIntoForm(WorkflowContext& context);
QString SellingPriceLoadErrorText();
// The three loads in that order (the print icon then follows the menu list);
// a load that ran out of memory ends the program and the next loads are not
// run.
void LoadAllIntoForm(WorkflowContext& context);

}  // namespace rgm
