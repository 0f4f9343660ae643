// The folders and files the program keeps beside itself, as every window
// sees them through the workflow context: the program data folder and the two
// help switch files.
//
// The two empty files "stai.qz6" and "okai.qz6" hold the user's help choice
// between runs: while "stai.qz6" exists, a right-button press does not show
// the help panel Picture3; MyButton10 flips one file into the other.
#pragma once

#include <QString>

#include "windows/form/workflow_context.h"

namespace rgm {

inline constexpr char kHelpOffFileName[] = "stai.qz6";
inline constexpr char kHelpOnFileName[] = "okai.qz6";

// The program data folder: the folder of the data folder.
QString ProgramFolderOf(const WorkflowContext& context);

// Where the help switch files lie: the context's settings folder, or the
// program data folder when none is set.
QString SettingsFolderOf(const WorkflowContext& context);

// The path of the help switch file `name` (kHelpOffFileName or
// kHelpOnFileName).
QString HelpSwitchFile(const WorkflowContext& context, const char* name);

// True while "stai.qz6" exists: a right-button press leaves the help panel
// as it is.
bool HelpSwitchedOff(const WorkflowContext& context);

}  // namespace rgm
