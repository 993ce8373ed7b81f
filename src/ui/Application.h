#pragma once

// What the desktop knows the program by: its title and its launcher.
void DeclarerApplication();

// Qt's own dialogs and buttons in French, like the rest of the program, whatever the system's
// language; the texts Orvane sets itself do not change. Without the translations installed they
// stay in English.
void TraduireQt();
