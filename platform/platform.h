// The services the programs ask of the operating system and of the window
// toolkit. Every service is a small interface in its own header with one real
// implementation beside it and one test double (test_doubles.h). The windows
// reach the services only through Services(), so that a test can put its
// doubles in place and never blocks on a dialog, a sound or a second process.
// This header gathers them: a file that needs one service only may include
// that service's header instead.
#pragma once

#include "platform/connection.h"
#include "platform/file_dialogs.h"
#include "platform/folders.h"
#include "platform/instance_lock.h"
#include "platform/message_boxes.h"
#include "platform/paths.h"
#include "platform/printer.h"
#include "platform/program_end.h"
#include "platform/proxy_source.h"
#include "platform/shell.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "platform/toolkit_texts.h"
#include "platform/twips.h"
#include "platform/wait.h"

namespace rgm {

struct Platform {
  MessageBoxes* messages = nullptr;
  FileDialogs* dialogs = nullptr;
  Shell* shell = nullptr;
  Sound* sound = nullptr;
  System* system = nullptr;
  InstanceLock* instance = nullptr;
  ProgramEnd* end = nullptr;
  Printer* printer = nullptr;
  Connection* connection = nullptr;
  ProxySource* proxy = nullptr;
};

// The services in use: the real ones unless a test installed others. Every
// pointer is set.
Platform& Services();

// Installs `services` (every pointer set) and returns the ones it replaces.
Platform InstallServices(const Platform& services);

// The real services (built once, kept until the process ends).
Platform RealServices();

}  // namespace rgm
