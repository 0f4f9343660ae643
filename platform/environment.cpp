/*
 * qEnvironmentVariableIsSet is tested separately so that a variable set but empty gives "" rather
 * than nothing.
 */
#include "platform/environment.h"

#include <QString>
#include <QtGlobal>

namespace rgm {

std::optional<std::string> EnvironmentVariable(const char* name) {
  if (!qEnvironmentVariableIsSet(name)) return std::nullopt;
  return qEnvironmentVariable(name).toStdString();
}

}  // namespace rgm
