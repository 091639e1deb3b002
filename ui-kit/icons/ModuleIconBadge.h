#pragma once
// A module's glyph in white on a rounded square of the module's colour, as in
// the settings sidebar and the welcome window.
#include <QWidget>

#include "preferences/SettingEnums.h"
#include "ui-kit/style/ColorScheme.h"

namespace quillon {

class ModuleIconBadge : public QWidget {
    Q_OBJECT
public:
    ModuleIconBadge(SettingsModule module, double size, QWidget* parent = nullptr);

    SettingsModule module() const { return module_; }
    QSize sizeHint() const override;

    // The module's colour: blue, orange, purple, green, cyan, or gray for the
    // general, menu-bar and about pages.
    static QColor moduleColor(SettingsModule module, ColorScheme scheme);
    static double cornerRadius(double size) { return size / 5; }
    static double glyphSize(double size) { return size * 0.8; }
    // Draws the badge into `rect` (square). The shadow falls 1 point below it.
    static void paintBadge(QPainter& painter, SettingsModule module, const QRectF& rect, ColorScheme scheme);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SettingsModule module_;
    double size_;
};

}  // namespace quillon
