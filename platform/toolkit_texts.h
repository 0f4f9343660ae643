// The language of the toolkit's own texts.
#pragma once

namespace rgm {

// Makes the toolkit's own texts French (the buttons of message boxes, the
// file dialogs): installs Qt's French translations from the toolkit's
// translation folder, whatever the user's locale. Returns false when they
// are not installed; the texts then stay as the toolkit has them.
bool InstallFrenchToolkitTexts();

}  // namespace rgm
