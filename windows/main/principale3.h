// Principale3, the main window of Ragouminette. It owns the workflow context
// (its form, the form variables, the catalogue, the data folder and the
// platform services), creates the workflows on that context and connects them
// to each other. Load() runs the program's start-up.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <filesystem>
#include <memory>

#include "catalogue/catalogue.h"
#include "windows/form/workflow_context.h"

namespace rgm {

class BackupMenu;
class Convertion2;
class Deletions;
class ExpliqDem;
class Help;
class IngredientCreation;
class InPlaceEditing;
class PriceListImport;
class CsvExport;
class ListInteraction;
class MenuComposition;
class RecipeComposition;
class SellingPriceEntry;
class Rubrics;
class SiteLinks;
class WindowBehaviour;

// The program's name for its lock, its version and its messages.
inline constexpr char kProgramName[] = "Ragouminette";

class Principale3 : public QWidget {
  Q_OBJECT
 public:
  explicit Principale3(QWidget* parent = nullptr);
  ~Principale3() override;

  // The start-up sequence, in this order: the program data folder (in a
  // system install, the user's own folder, set up with the demonstration
  // catalogue on its first start), single instance (a lock in "RecettesQZ"),
  // guest refusal, folders "Vds", "RecettesQZ", "RecettesQZ/Sauvegardes",
  // "pourMAJ" in the program data folder, the decimal point, the welcome
  // window on the first start after an installation, removal of an old
  // update program (not in a system install), the version caption, the ready
  // state (which loads Convertion: the start-up data check), and the window
  // shown unless the welcome window is. Returns false when the start-up
  // refused to run and ended the program (another instance runs, or the user
  // is the guest account).
  bool Load();

  // Runs now the step a start-up timer has scheduled, instead of at its
  // timeout: the start-up data check of Convertion2 (TimerStartup, 100 ms)
  // and, with RunStartupSteps, the reload of the whole catalogue the check
  // asked for (Timer11, 1 s). A step that is not scheduled does not run; a
  // step that ran stops its timer, so it runs once either way.
  void RunStartupCheck();
  void RunStartupSteps();

  WorkflowContext& context() { return context_; }
  Principale3Form& form() { return context_.form; }
  FormState& state() { return context_.state; }
  Catalogue& catalogue() { return context_.catalogue; }
  Rubrics& rubrics() { return *rubrics_; }
  ListInteraction& listInteraction() { return *listInteraction_; }
  Help& help() { return *help_; }

  // The folder of the program, without trailing separator; the program data
  // folder (the program folder itself, or the user's own folder in a system
  // install) and the data folder "RecettesQZ" in it. Set by Load().
  const QString& ProgramFolder() const { return programFolder_; }
  const QString& ProgramDataFolder() const { return programDataFolder_; }
  const std::filesystem::path& DataFolder() const { return context_.dataFolder; }
  // The user's name, cut to its first 30 characters. Set by Load().
  const QString& UserName() const { return userName_; }

  // The welcome window while it is open; null otherwise.
  ExpliqDem* WelcomeWindow() const;
  Convertion2* convertion2() const { return convertion2_.get(); }
  BackupMenu* backupMenu() const { return backupMenu_.get(); }
  PriceListImport* priceListImport() const { return priceListImport_.get(); }

 protected:
  // The window has no close box: "Fermer et Sortir" is the only way out, so
  // that the catalogue is always packed. A close request is refused.
  void closeEvent(QCloseEvent* event) override;

 private:
  // Every workflow is created on context_ here, once; the editing workflows
  // join them. ConnectWorkflows then links one workflow to another (the exit
  // of Convertion2 behind Command4 and mnQ, the ready state behind Command12;
  // with the editing workflows, the composition handlers of Rubrics).
  void CreateWorkflows();
  void ConnectWorkflows();
  void ReadyState();
  void ShowCentred();

  WorkflowContext context_;
  Rubrics* rubrics_ = nullptr;
  ListInteraction* listInteraction_ = nullptr;
  Help* help_ = nullptr;
  SiteLinks* siteLinks_ = nullptr;
  QString programFolder_;
  QString programDataFolder_;
  QString userName_;
  QPointer<ExpliqDem> welcome_;
  std::unique_ptr<Convertion2> convertion2_;
  std::unique_ptr<BackupMenu> backupMenu_;
  std::unique_ptr<WindowBehaviour> behaviour_;
  // Deleted before context_, whose form and state they use.
  std::unique_ptr<InPlaceEditing> inPlaceEditing_;
  std::unique_ptr<Deletions> deletions_;
  std::unique_ptr<IngredientCreation> ingredientCreation_;
  std::unique_ptr<RecipeComposition> recipeComposition_;
  std::unique_ptr<MenuComposition> menuComposition_;
  std::unique_ptr<PriceListImport> priceListImport_;
  CsvExport* csvExport_ = nullptr;
  std::unique_ptr<SellingPriceEntry> sellingPriceEntry_;
};

}  // namespace rgm
