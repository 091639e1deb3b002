#pragma once
// Draws a module item's icon and title as one picture (MenuBarSpacing) and keeps
// the items' widths frozen while a panel is open, so that a changing title or timer
// never moves the item a panel hangs under. A frozen width may grow with its
// content but never shrinks until the widths are released; a title that does not
// fit is cut with "…", keeping a trailing timer whole where it fits.
//
// A redraw stays cheap: the picture is rendered and measured only when the icon,
// the shown title, the font or the scale changed, and the item's length, title and
// image are written only when they differ.
#include <QFont>
#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "platform/menubar/StatusImage.h"
#include "preferences/SettingEnums.h"

namespace quillon {

class NativeMenuBar;

class StatusItemTitles {
public:
    explicit StatusItemTitles(NativeMenuBar& menuBar);

    // Draws `module`'s item: `icon`, then two spaces and `text` (cut to the frozen
    // width when there is one). With `trailingTime` (a timer text that `text` ends
    // with) the timer is kept whole while the title in front of it is cut, and the
    // picture's right edge is kept, so that changing digits do not shift the ink.
    // Does nothing without the module's item or its button.
    void updateStatusItem(SettingsModule module, const StatusImage& icon, const QString& text,
                          const std::optional<QString>& trailingTime);

    // Freezes the width of every visible item of `order` at the width it takes now
    // (an automatic length becomes a fixed one). Does nothing while frozen.
    void lock(const std::vector<SettingsModule>& order);
    // Releases the frozen widths; true when there were any (the caller then redraws).
    bool unlock();
    // Forgets the frozen widths without a redraw (the items are being rebuilt).
    void clearLocks() { locked_.clear(); }
    bool isLocked() const { return !locked_.empty(); }
    std::optional<double> lockedWidth(SettingsModule module) const;
    // Raises a frozen width to `width` when that is larger (other drawings of the item).
    void raiseLockedWidth(SettingsModule module, double width);
    // The text the module's item shows after its icon (without the lead), as last
    // drawn here; none before its first drawing.
    std::optional<QString> shownText(SettingsModule module) const;

    // The text shown for `text` where `available` is the room for it: the whole
    // text when it fits, else the title cut in front of a whole `trailingTime` (when
    // `text` ends with it and it fits alone), else the whole text cut; empty when
    // nothing fits.
    static QString fittedText(const QString& text, const std::optional<QString>& trailingTime, double available,
                              const QFont& font);

private:
    // What an item's picture was drawn from, and the picture.
    struct Drawn {
        StatusImage icon;
        QString title;
        QFont font;
        double scale = 0;
        bool keepsRightEdge = false;
        QString text;          // the title without its lead
        double textWidth = 0;
        StatusImage shown;
        double inkWidth = 0;
    };

    // What an item's picture adds around its text: measured on the item's last
    // drawing with the same icon, font and edge rule, else estimated from the cell's
    // margins, the icon and the lead.
    double overhead(SettingsModule module, const StatusImage& icon, const QFont& font, bool keepsRightEdge) const;

    NativeMenuBar& menuBar_;
    std::map<SettingsModule, double> locked_;
    std::map<SettingsModule, Drawn> drawn_;
};

}  // namespace quillon
