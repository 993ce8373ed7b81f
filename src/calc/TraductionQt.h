#pragma once

namespace Noyau {

// Qt's own texts in French, like the rest of the program, whatever the system's language: the
// dialogs and buttons of the window, the command line's parsing errors. The texts Orvane sets
// itself do not change. Without Debian's qt6-translations-l10n they stay in English.
void TraduireQt();

}  // namespace Noyau
