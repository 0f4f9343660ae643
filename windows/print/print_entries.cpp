/*
 * Opens the print window from the main window. Three menu actions and the print icon Image23 each
 * turn the rows of ListView1 into a ReportSource and open ImprimRGM with it. For a recipe or menu,
 * the source also gets the chosen name and the cost caption from MyFrame8, and a menu gets its
 * selling-price lines. For the icon, the caption of MyFrame1 decides which report applies. Moving
 * the mouse over the icon shows the help panel Picture11 next to it. ConnectPrintEntries installs
 * the icon's filter and connects the actions, once the form is built.
 */
#include "windows/print/print_entries.h"

#include <QEvent>
#include <QMouseEvent>

#include "windows/form/principale3_form.h"
#include "windows/form/selling_price_view.h"
#include "windows/form/widget_kit.h"
#include "platform/platform.h"

namespace rgm {
namespace {

// Opens the report of the rubric shown and shows the icon's help.
class PrintIcon : public QObject {
 public:
  // Parented to the main window, so the filter object is deleted along with it.
  PrintIcon(Principale3Form& form, QWidget* mainWindow)
      : QObject(mainWindow), form_(form), mainWindow_(mainWindow) {}

  void Open() {
    // A rubric caption other than the three known ones opens nothing.
    const std::optional<ReportKind> kind = RubricReportKind(form_.MyFrame1->caption());
    if (!kind) return;
    switch (*kind) {
      case ReportKind::kIngredients:
        ImpTousLesIngredients(mainWindow_, form_.ListView1);
        break;
      case ReportKind::kRecipe:
        impLaRecette(mainWindow_, form_.ListView1, form_.Combo2->currentText(),
                     form_.MyFrame8->caption());
        break;
      case ReportKind::kMenu:
        ImpCeMenu(mainWindow_, form_.ListView1, form_.Combo3->currentText(),
                  form_.MyFrame8->caption(), ShownSellingLines(form_));
        break;
    }
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The report opens on the left button's release, not on its press.
    if (watched == form_.Image23 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      Open();
    } else if (watched == form_.Image23 && event->type() == QEvent::MouseMove) {
      Hover(static_cast<QMouseEvent*>(event)->position().toPoint());
    }
    // Returning false lets Image23 still receive every event.
    return false;
  }

 private:
  void Hover(QPoint mouse) {
    // The icon and Image26 take the pictures of Image24 and Image27 as soon as the mouse moves
    // over it.
    form_.Image23->setPixmap(form_.Image24->pixmap());
    form_.Image26->setPixmap(form_.Image27->pixmap());
    const std::optional<ReportKind> kind = RubricReportKind(form_.MyFrame1->caption());
    if (!kind) return;
    // The ingredients help ignores the chooser text; a menu uses Combo3 and a recipe uses Combo2.
    form_.Label27->setText(PrintIconHelpText(*kind, *kind == ReportKind::kMenu
                                                        ? form_.Combo3->currentText()
                                                        : form_.Combo2->currentText()));
    form_.Picture2->hide();
    form_.Label28->setText(QStringLiteral("Imprimer:"));
    const QPoint icon = form_.Image23->mapTo(form_.window, QPoint(0, 0));
    // The panel follows the mouse at three times its offset within the icon, 500 twips lower.
    // Example: icon at 1000 twips and mouse at 100 twips give a left of 1300.
    MoveTwips(form_.Picture11, PixelsToTwips(icon.x()) + 3 * PixelsToTwips(mouse.x()),
              PixelsToTwips(icon.y()) + 500 + 3 * PixelsToTwips(mouse.y()));
    form_.Picture11->show();
    form_.Picture11->raise();
  }

  Principale3Form& form_;
  QWidget* mainWindow_;
};

}  // namespace

ReportSource ListReportSource(ReportKind kind, const QTreeWidget* list, const QString& title,
                              const QString& costCaption) {
  ReportSource source;
  source.kind = kind;
  // The title is trimmed; the cost caption is kept exactly as given.
  source.title = title.trimmed().toStdString();
  source.costCaption = costCaption.toStdString();
  // Only top-level items are read; columns 1 to 4 fill each row and column 0 is skipped.
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = list->topLevelItem(i);
    std::array<std::string, 4> row;
    for (int c = 0; c < 4; ++c) row[c] = item->text(c + 1).toStdString();
    source.rows.push_back(std::move(row));
  }
  return source;
}

std::optional<ReportKind> RubricReportKind(const QString& rubricCaption) {
  // The captions must match exactly, case and accents included.
  if (rubricCaption == QStringLiteral("Les Ingrédients")) return ReportKind::kIngredients;
  if (rubricCaption == QStringLiteral("Les Recettes")) return ReportKind::kRecipe;
  if (rubricCaption == QStringLiteral("Les Menus")) return ReportKind::kMenu;
  return std::nullopt;
}

QString PrintIconHelpText(ReportKind kind, const QString& chooserText) {
  switch (kind) {
    case ReportKind::kIngredients:
      return QStringLiteral("\nImprimer ou Enregistrer la Liste Totale des Ingrédients.");
    case ReportKind::kRecipe:
      return QStringLiteral("Imprimer ou Enregistrer la (Recette) Actuellement Affichée.\n(%1)")
          .arg(chooserText.trimmed());
    case ReportKind::kMenu:
      // The break falls through to the menu text below, so every path returns a string.
      break;
  }
  return QStringLiteral("Imprimer ou Enregistrer le (Menu) Actuellement Affiché.\n(%1)")
      .arg(chooserText.trimmed());
}

ImprimRGM* ImpTousLesIngredients(QWidget* mainWindow, const QTreeWidget* list) {
  return ImprimRGM::Open(mainWindow,
                         ListReportSource(ReportKind::kIngredients, list,
                                          QString::fromUtf8(kIngredientsReportTitle), QString()));
}

ImprimRGM* impLaRecette(QWidget* mainWindow, const QTreeWidget* list, const QString& recipeText,
                        const QString& costCaption) {
  return ImprimRGM::Open(mainWindow,
                         ListReportSource(ReportKind::kRecipe, list, recipeText, costCaption));
}

ImprimRGM* ImpCeMenu(QWidget* mainWindow, const QTreeWidget* list, const QString& menuText,
                     const QString& costCaption, const std::vector<std::string>& sellingLines) {
  ReportSource source = ListReportSource(ReportKind::kMenu, list, menuText, costCaption);
  source.sellingLines = sellingLines;
  return ImprimRGM::Open(mainWindow, std::move(source));
}

std::vector<std::string> ShownSellingLines(const Principale3Form& form) {
  const ShownSellingPrice shown = ShownSellingPriceOf(form);
  // When no menu is shown there are no selling lines, so the menu report carries none.
  if (shown.menu.empty()) return {};
  return SellingPriceReportLines(shown.portionCost, shown.price, shown.vatRate);
}

void ConnectPrintEntries(Principale3Form& form, QWidget* mainWindow) {
  auto* icon = new PrintIcon(form, mainWindow);
  // Mouse tracking lets MouseMove reach the filter without a button held down.
  form.Image23->setMouseTracking(true);
  form.Image23->installEventFilter(icon);
  // The lambdas capture `form` by reference, so the form has to outlive `mainWindow`, the context
  // that ends these connections.
  QObject::connect(form.ImpTousLesIngredients, &QAction::triggered, mainWindow,
                   [&form, mainWindow] { ImpTousLesIngredients(mainWindow, form.ListView1); });
  QObject::connect(form.impLaRecette, &QAction::triggered, mainWindow, [&form, mainWindow] {
    impLaRecette(mainWindow, form.ListView1, form.Combo2->currentText(), form.MyFrame8->caption());
  });
  QObject::connect(form.ImpCeMenu, &QAction::triggered, mainWindow, [&form, mainWindow] {
    ImpCeMenu(mainWindow, form.ListView1, form.Combo3->currentText(), form.MyFrame8->caption(),
              ShownSellingLines(form));
  });
}

}  // namespace rgm
