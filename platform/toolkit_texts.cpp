/*
 * Loads Qt's own French translations and installs them for the whole application.
 */
#include "platform/toolkit_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace rgm {

bool InstallFrenchToolkitTexts() {
  // The application owns the translator, so it lives as long as the application does. On failure
  // it was never installed and is deleted here.
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(QStringLiteral("qtbase_fr"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace rgm
