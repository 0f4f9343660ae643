/*
 * Builds the form on a bare QWidget and checks three things: that controls carry their member
 * names and can be found from the window, that geometry follows from twips at 15 per pixel, and
 * that the build leaves the design state of captions, tooltips, limits, timers and menus.
 */
#include "windows/form/principale3_form.h"

#include <QSet>
#include <QTest>
#include <QWidget>

using namespace rgm;

class Principale3FormTest : public QObject {
  Q_OBJECT
 private slots:
  void EveryControlCarriesItsName() {
    QWidget window;
    Principale3Form f;
    f.Build(&window);
    // A sample of each kind of control: buttons, lists, labels, frames, pictures, timers, menus
    // and actions.
    const QList<std::pair<QObject*, const char*>> controls = {
        {f.Command1, "Command1"},
        {f.Command4, "Command4"},
        {f.Command7, "Command7"},
        {f.Command12, "Command12"},
        {f.Combo1, "Combo1"},
        {f.Combo2, "Combo2"},
        {f.Combo3, "Combo3"},
        {f.ListView1, "ListView1"},
        {f.ListView2, "ListView2"},
        {f.Text2, "Text2"},
        {f.Label2, "Label2"},
        {f.Label3, "Label3"},
        {f.Label8, "Label8"},
        {f.MyFrame8, "MyFrame8"},
        {f.MyFrame5, "MyFrame5"},
        {f.MyButton7, "MyButton7"},
        {f.Image4, "Image4"},
        {f.Image23, "Image23"},
        {f.Image24, "Image24"},
        {f.Image26, "Image26"},
        {f.Image27, "Image27"},
        {f.Timer4, "Timer4"},
        {f.Timer11, "Timer11"},
        {f.Picture3, "Picture3"},
        {f.mnMenuPrincip, "mnMenuPrincip"},
        {f.mnint, "mnint"},
        {f.mnQ, "mnQ"},
        {f.mnFaireSauveInternAvModif, "mnFaireSauveInternAvModif"},
        {f.mnToutSupr, "mnToutSupr"},
        {f.supmenu, "supmenu"}};
    for (const auto& [object, name] : controls) {
      QVERIFY2(object != nullptr, name);
      QCOMPARE(object->objectName(), QString::fromLatin1(name));
    }
    // findChild from the window reaches controls nested in frames, and also a QAction, so these
    // objects sit somewhere under the window.
    QCOMPARE(window.findChild<QPushButton*>("Command4"), f.Command4);
    QCOMPARE(window.findChild<QTreeWidget*>("ListView1"), f.ListView1);
    QCOMPARE(window.findChild<QAction*>("mnius"), f.mnius);

    // No two widgets share a name.
    QSet<QString> names;
    for (QWidget* child : window.findChildren<QWidget*>()) {
      // Skips unnamed widgets and Qt's internal "qt_" children. Only QWidgets are checked here, so
      // timers and actions fall outside the uniqueness check.
      if (child->objectName().isEmpty() || child->objectName().startsWith("qt_")) continue;
      QVERIFY2(!names.contains(child->objectName()), qPrintable(child->objectName()));
      names.insert(child->objectName());
    }
  }

  void PlacesThePanelsFromTheirTwips() {
    QWidget window;
    Principale3Form f;
    f.Build(&window);
    // 13155 / 15 = 877 and 7560 / 15 = 504.
    QCOMPARE(window.size(), QSize(877, 504));  // 13155 x 7560 twips
    // Neighbouring panels overlap by one pixel: MyFrame1 ends at 105 and MyFrame2 starts at 104,
    // MyFrame2 ends at 233 and MyFrame4 starts at 232, and the 169-pixel column meets MyFrame3 at
    // 168.
    QCOMPARE(f.MyFrame1->geometry(), QRect(0, 0, 169, 105));
    QCOMPARE(f.MyFrame2->geometry(), QRect(0, 104, 169, 129));
    QCOMPARE(f.MyFrame4->geometry(), QRect(0, 232, 169, 249));
    QCOMPARE(f.MyFrame3->geometry(), QRect(168, 0, 705, 481));
    // 2510 / 15 = 167.3, which lands on pixel 167 and reads back as 167 × 15 = 2505 twips.
    QCOMPARE(LeftTwips(f.MyFrame5), 2505);  // 2510 twips, to the pixel
    QCOMPARE(f.Picture3->pos(), QPoint(336, 256));
    QCOMPARE(f.Command4->parentWidget(), static_cast<QWidget*>(f.MyFrame4));
    // Geometry is relative to the parent MyFrame4, not to the window.
    QCOMPARE(f.Command4->geometry(), QRect(16, 200, 137, 33));
  }

  void StartsInItsDesignState() {
    QWidget window;
    Principale3Form f;
    f.Build(&window);
    QCOMPARE(f.MyFrame1->caption(), QString("Rubriques"));
    QCOMPARE(f.MyFrame2->caption(), QString("Opérations"));
    QCOMPARE(f.MyFrame3->caption(), QString("Calcul exact de vos Recettes et Menus"));
    QCOMPARE(f.MyFrame4->caption(), QString("Autres Options"));
    QCOMPARE(f.Command1->text(), QString("Ingrédients"));
    QCOMPARE(f.Command4->text(), QString("Fermer et Sortir"));
    QCOMPARE(f.Command4->toolTip(), QString("Fermer cette Fenêtre et Quitter le Programme..."));
    // The tip title is kept apart from the tooltip text.
    QCOMPARE(TipTitle(f.Command4), QString("Quitter:"));
    QCOMPARE(f.MyButton7->text(), QString("Menu"));
    QCOMPARE(f.Command12->text(), QString("Confirmer"));
    QCOMPARE(f.Label2->text(), QString("0"));
    QCOMPARE(f.Image4->toolTip(), QString("Cliquer pour Afficher le Menu..."));
    QCOMPARE(f.Text2->toolTip(),
             QString("Pour Confirmer votre Saisie Taper sur la Touche (ENTER)..."));
    QCOMPARE(f.Text1->maxLength(), 60);
    QCOMPARE(f.Text1->toolTip(),
             QString("Saisir 2 Caractères au Minimum...Double-Cliquez pour Effacer..."));
    QCOMPARE(TipTitle(f.Command13), QString("Annuler cette Création:"));
    QCOMPARE(f.Command13->toolTip(), QString("Cliquez ici pour Annuler..."));
    QCOMPARE(TipTitle(f.Command14), QString("Confirmer Votre Création:"));
    QCOMPARE(f.Command14->toolTip(), QString("Cliquez ici pour Enregistrer votre Création..."));
    QCOMPARE(f.Text4->maxLength(), 50);
    QCOMPARE(f.Text5->maxLength(), 10);
    QCOMPARE(f.Timer4->interval(), 10);
    QCOMPARE(f.Timer7->interval(), 1000);
    QCOMPARE(f.Timer8->interval(), 500);
    QCOMPARE(f.Timer9->interval(), 500);
    QCOMPARE(f.Timer11->interval(), 1000);
    QVERIFY(f.Timer11->isSingleShot());
    // Build starts no timer; the intervals and the single-shot flag are only configured.
    for (QTimer* t : {f.Timer4, f.Timer7, f.Timer8, f.Timer9, f.Timer11}) QVERIFY(!t->isActive());
    QVERIFY(f.Text2->isHidden());
    QVERIFY(f.Picture3->isHidden());
    QVERIFY(f.Combo1->isHidden() && f.Combo2->isHidden() && f.Combo3->isHidden());
    QVERIFY(!f.ImpTousLesIngredients->isEnabled());
    // An action's own visible flag, whatever menu holds it.
    QVERIFY(!f.mnSuprimCetteRecette->isVisible());
    QCOMPARE(f.mnVerAct->title(), QString("Version Actuelle"));
    QCOMPARE(f.mnMAJ->text(), QString("Désormais ce Logiciel est Gratuit et sans Mise à Jour..."));
    // The backup submenu is the last entry of the main menu.
    QCOMPARE(f.mnMenuPrincip->actions().last(), f.mnint->menuAction());
    QCOMPARE(f.mnint->title(), QString("Sauvegarde des Données"));
    QCOMPARE(f.mnSauveInterne->title(), QString("Sauvergarde Interne de Ragouminette"));
    QCOMPARE(f.mnfus->text(), QString("Faire et Exporter une Sauvegarde sur une Clé USB"));
  }
};

QTEST_MAIN(Principale3FormTest)
#include "principale3_form_test.moc"
