// Principale3, the main window of Ragouminette. It owns its form (every
// control), the form variables and the catalogue, and wires the workflows to
// the controls. Loading it runs the program's start-up.
#pragma once

#include <QWidget>
#include <filesystem>

#include "catalogue/catalogue.h"
#include "mainwindow/principale3_form.h"

namespace rgm {

class ListInteraction;
class Rubrics;

class Principale3 : public QWidget {
  Q_OBJECT
 public:
  explicit Principale3(QWidget* parent = nullptr);
  ~Principale3() override;

  Principale3Form& form() { return form_; }
  FormState& state() { return state_; }
  Catalogue& catalogue() { return catalogue_; }
  Rubrics& rubrics() { return *rubrics_; }
  ListInteraction& listInteraction() { return *listInteraction_; }

  // The folder of the record files: RecettesQZ in the program folder.
  std::filesystem::path DataFolder() const;

 private:
  Principale3Form form_;
  FormState state_;
  Catalogue catalogue_;
  Rubrics* rubrics_ = nullptr;
  ListInteraction* listInteraction_ = nullptr;
};

}  // namespace rgm
