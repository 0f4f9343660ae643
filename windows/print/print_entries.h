// The main window's ways into the print window: the menu items
// ImpTousLesIngredients, impLaRecette and ImpCeMenu of the submenu
// "Imprimante", and the print icon Image23 with its hover help. The entry
// points take what they need from the main window as arguments: the list
// whose rows make the report, the chooser text that makes its title and the
// cost caption.
#pragma once

#include <QString>
#include <QTreeWidget>
#include <optional>
#include <string>
#include <vector>

#include "report/report_document.h"
#include "windows/print/imprim_rgm.h"

namespace rgm {

struct Principale3Form;

// What the list shows, as a report source: for each row, the texts of its
// columns 2 to 5 (sub-items 1 to 4; column 1 is the hidden key). The title
// is trimmed of spaces.
ReportSource ListReportSource(ReportKind kind, const QTreeWidget* list, const QString& title,
                              const QString& costCaption);

// The report of a rubric, by the caption of the rubric panel MyFrame1:
// "Les Ingrédients", "Les Recettes", "Les Menus"; nullopt for any other.
std::optional<ReportKind> RubricReportKind(const QString& rubricCaption);

// The hover help of the print icon for the report of `kind`; the chooser
// text is the recipe or menu shown (trimmed here).
QString PrintIconHelpText(ReportKind kind, const QString& chooserText);

// The entry points: each opens the print window for its report.
ImprimRGM* ImpTousLesIngredients(QWidget* mainWindow, const QTreeWidget* list);
ImprimRGM* impLaRecette(QWidget* mainWindow, const QTreeWidget* list, const QString& recipeText,
                        const QString& costCaption);
ImprimRGM* ImpCeMenu(QWidget* mainWindow, const QTreeWidget* list, const QString& menuText,
                     const QString& costCaption, const std::vector<std::string>& sellingLines = {});

// The selling-price lines of the menu report for the menu the Menus rubric
// shows (selling_price_view.h); none when it has no price.
std::vector<std::string> ShownSellingLines(const Principale3Form& form);

// Connects the menu items and the icon Image23 of the main form: a click on
// the icon opens the report of the rubric shown (nothing for another
// caption); moving the mouse over it gives Image23 the picture of Image24 and
// Image26 that of Image27 (the main window puts them back when the pointer
// moves on over Frame3, MyFrame3 or MyFrame10), shows its help in the info
// panel Picture11 ("Imprimer:" in Label28, the text in Label27), hides
// Picture2 and places Picture11 at the icon's left + 3 × the mouse x and its
// top + 500 twips + 3 × the mouse y (in twips).
void ConnectPrintEntries(Principale3Form& form, QWidget* mainWindow);

}  // namespace rgm
