#pragma once
// The welcome window's and hint's own texts, in English or Chinese.
#include <QString>

#include "preferences/SettingEnums.h"

namespace quillon {

struct WelcomeTexts {
    static QString greeting(bool english);
    // The app's one-line tagline (the About page shows the same line).
    static QString tagline(bool english);
    // A module's one-line description; empty for the settings pages.
    static QString detail(SettingsModule module, bool english);
    static QString entryToolTip(SettingsModule module, bool english);
    static QString tryIt(bool english);
    static QString customize(bool english);
    static QString start(bool english);
    static QString adjustMenuBar(bool english);
    static QString turnOnAndOpen(bool english);
    static QString tryAgain(bool english);
    static QString hintTitle(bool english);
    static QString hintDetail(bool english);
    static QString hintButton(bool english);
    // The window's (hidden) title: the display name.
    static QString windowTitle(bool english);
};

}  // namespace quillon
