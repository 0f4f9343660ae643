// Temporary: what every editing workflow receives, until the form library
// gives its own context.
#pragma once

#include <filesystem>
#include <functional>

#include "catalogue/catalogue.h"
#include "mainwindow/principale3_form.h"

namespace rgm {

struct WorkflowContext {
  Principale3Form& form;
  FormState& state;
  Catalogue& catalogue;
  std::function<std::filesystem::path()> dataFolder;
  std::function<QString()> programFolder;
};

}  // namespace rgm
