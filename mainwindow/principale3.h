// Principale3, the main window of Ragouminette. It owns its form (every
// control), the form variables and the catalogue, and wires the workflows to
// the controls. Loading it runs the program's start-up.
#pragma once

#include <QWidget>

#include "mainwindow/principale3_form.h"

namespace rgm {

class Principale3 : public QWidget {
  Q_OBJECT
 public:
  explicit Principale3(QWidget* parent = nullptr);
  ~Principale3() override;

  Principale3Form& form() { return form_; }
  FormState& state() { return state_; }

 private:
  Principale3Form form_;
  FormState state_;
};

}  // namespace rgm
