#pragma once
// Where a status item stands on screen as far as a bar without item windows (the
// tray) can tell: the icon's geometry, where the tray host reports one (XEmbed
// trays), or the position the host reported with the item's last activation
// (status-notifier trays send one with Activate). Qt's y-down coordinates.
#include <QRectF>

namespace quillon {

struct StatusItemPlace {
    enum class Source { iconGeometry, activation };

    // The icon, or an empty rectangle at the reported position.
    QRectF rect;
    Source source = Source::activation;

    bool operator==(const StatusItemPlace&) const = default;
};

}  // namespace quillon
