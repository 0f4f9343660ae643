/*
 * Resolves where the help switch files lie: the context's settings folder when one is set,
 * otherwise the parent of the data folder. Help counts as switched off only while the off file
 * exists there.
 */
#include "windows/form/program_files.h"

#include <QDir>
#include <QFileInfo>

#include "base/paths.h"

namespace rgm {

QString ProgramFolderOf(const WorkflowContext& context) {
  return QString::fromStdString(PathText(context.dataFolder.parent_path()));
}

QString SettingsFolderOf(const WorkflowContext& context) {
  // An empty settingsFolder is the only case that falls back to the program folder.
  return context.settingsFolder.isEmpty() ? ProgramFolderOf(context) : context.settingsFolder;
}

QString HelpSwitchFile(const WorkflowContext& context, const char* name) {
  return QDir(SettingsFolderOf(context)).filePath(QString::fromLatin1(name));
}

bool HelpSwitchedOff(const WorkflowContext& context) {
  return QFileInfo::exists(HelpSwitchFile(context, kHelpOffFileName));
}

}  // namespace rgm
