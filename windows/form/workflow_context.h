// The one context every workflow of the main window receives by reference:
// the form and its variables, the catalogue as the last load left it, the
// data folder and the platform services. Principale3 owns it, creates the
// workflows on it and connects them; the workflows of windows/main/ and
// windows/editing/ know the context and never each other.
#pragma once

#include <filesystem>

#include "catalogue/catalogue.h"
#include "windows/form/form_state.h"
#include "windows/form/principale3_form.h"
#include "platform/platform.h"

namespace rgm {

struct WorkflowContext {
  Principale3Form form;
  FormState state;
  Catalogue catalogue;
  // The data folder "RecettesQZ"; empty until the start-up has found the
  // program folder. Read it at the time of each use.
  std::filesystem::path dataFolder;
  // Where the help switch files lie (the program data folder unless the
  // system owns the programs); empty until the start-up has found it.
  QString settingsFolder;
  // True when the system owns the programs (platform's ProgramDataPlace).
  bool systemInstall = false;
  // The services in use (Services()): real ones, or the doubles of a test.
  Platform& platform = Services();
};

}  // namespace rgm
