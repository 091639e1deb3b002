#pragma once
// The welcome window's fixed geometry: 780 points wide; a header of 250, a grid of
// two entries per 96-point row showing at most 264 points (two rows and three
// quarters), 30 above the footer, a 36-point footer and 32 below it, plus a 64-point
// message area while a message is shown. Resizing keeps the top edge in place.
#include <QWidget>
#include <array>

#include "preferences/SettingEnums.h"

namespace quillon {

struct WelcomeLayout {
    static constexpr int width = 780;
    static constexpr int sideMargin = 48;
    static constexpr int contentWidth = width - 2 * sideMargin;  // 684
    static constexpr int entryWidth = contentWidth / 2;          // 342
    static constexpr int headerHeight = 250;
    static constexpr int rowHeight = 96;
    static constexpr int gridCap = 264;
    static constexpr int messageHeight = 64;
    static constexpr int footerGap = 30;
    static constexpr int footerHeight = 36;
    static constexpr int bottomMargin = 32;

    static int gridHeight(int count);
    static int height(int count, bool hasMessage);
    // Sets the window to 780 × height(count, hasMessage), its top edge where it was.
    static void resize(QWidget& window, int count, bool hasMessage);
};

// The modules the welcome offers, in order (system status is not offered).
struct WelcomeCatalog {
    static constexpr std::array modules{SettingsModule::todo, SettingsModule::pomodoro, SettingsModule::motto,
                                        SettingsModule::quickLaunch};
};

}  // namespace quillon
