/*
 * Keeps the process-wide Platform in one function-local static, seeded with the real services on
 * first use; InstallServices swaps it and returns the old set so a test can put it back.
 */
#include "platform/platform.h"

namespace rgm {
namespace {

Platform& Current() {
  static Platform current = RealServices();
  return current;
}

}  // namespace

Platform RealServices() {
  return Platform{&SystemMessageBoxes(), &SystemFileDialogs(),    &SystemShell(),
                  &SystemSound(),        &SystemUserAndFolders(), &SystemInstanceLock(),
                  &SystemProgramEnd(),   &SystemPrinter(),        &SystemConnection(),
                  &SystemProxySource()};
}

Platform& Services() { return Current(); }

Platform InstallServices(const Platform& services) {
  Platform previous = Current();
  Current() = services;
  return previous;
}

}  // namespace rgm
