#pragma once

// Qt's own dialogs (the colour picker) speak Chinese like the rest of the program, whatever the locale:
// Qt's translations for zh_CN (Debian's qt6-translations-l10n) are installed into the application. Call
// once the application exists and before such a dialog opens; nothing happens when the files are missing.
void loadQtTranslations();
