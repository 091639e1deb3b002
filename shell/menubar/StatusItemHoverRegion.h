#pragma once
// Whether a status item's button can anchor a panel, and whether a pointer is over
// it. Everything here is in y-up screen coordinates (origin at the bottom-left of
// the primary screen, a rectangle's maximum y is its top edge); YUpCoordinates
// converts from Qt's.
#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>

namespace quillon {

namespace anchorRejection {
inline const QString unavailableButton = QStringLiteral("unavailable_button");
inline const QString missingScreen = QStringLiteral("missing_screen");
inline const QString invalidGeometry = QStringLiteral("invalid_geometry");
inline const QString outsideDisplay = QStringLiteral("outside_display");
inline const QString outsideMenuBar = QStringLiteral("outside_menu_bar");
}  // namespace anchorRejection

class StatusItemHoverRegion {
public:
    // Why `buttonFrame` cannot anchor a panel on the screen of `screenFrame` under a
    // menu bar `menuBarHeight` high, or none when it can. First match wins: no
    // screen; a non-finite or empty rectangle or height; more than half a pixel
    // beyond the screen's left or right edge; not inside the band at the top of the
    // screen (top above the screen's top by more than half a pixel, lower than the
    // band, or taller than the band by more than half a pixel).
    static std::optional<QString> rejectionReason(const QRectF& buttonFrame, const std::optional<QRectF>& screenFrame,
                                                  double menuBarHeight);

    // Why a tray anchor (any rectangle, empty included) cannot anchor a panel on its
    // screen, or none when it can: "invalid_geometry" when the anchor or either frame
    // is not finite or either frame has no area. A tray may sit on any edge, so there
    // is no band to be in. The frames may be in either coordinate system.
    static std::optional<QString> trayRejectionReason(const QRectF& anchor, const QRectF& screenFrame,
                                                      const QRectF& visibleFrame);

    // The pointer is over the button: inside its rectangle (left and bottom edges
    // included, right and top excluded), or, with a known screen, in the strip
    // between the button's top and the screen's top edge (both included) within
    // the button's columns, when the button sits in the menu-bar band. Pushing the
    // pointer against the top of the screen above an item still finds it.
    static bool containsPointer(QPointF point, const QRectF& buttonFrame, const std::optional<QRectF>& screenFrame,
                                double menuBarHeight);

    // `point` lies in `rect` with the left and bottom edges included and the right
    // and top edges excluded.
    static bool rectContains(const QRectF& rect, QPointF point);
};

}  // namespace quillon
