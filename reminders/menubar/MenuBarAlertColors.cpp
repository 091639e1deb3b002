/*
 * Hands out the alert colours as references to function-local statics, built on first use and kept
 * until exit.
 */
#include "reminders/menubar/MenuBarAlertColors.h"

#include "ui-kit/style/SystemColors.h"

namespace quillon {

const QColor& MenuBarAlertColors::foreground() {
    static const QColor white(Qt::white);
    return white;
}

const QColor& MenuBarAlertColors::background() {
    static const QColor orange = SystemColors::of(ColorScheme::light).orange;
    return orange;
}

}  // namespace quillon
