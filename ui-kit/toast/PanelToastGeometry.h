#pragma once
// Where the parts of a panel toast sit, as a pure function of the toast's size,
// the action title's width, which buttons are shown and the message's height.
#include <QRectF>
#include <QSizeF>

namespace quillon {

struct PanelToastFrames {
    QRectF mark;
    QRectF dismiss;
    QRectF action;
    QRectF message;
};

class PanelToastGeometry {
public:
    static constexpr double width = 360;
    static constexpr double height = 40;
    static constexpr double fontSize = 13;

    // The action button's width for a title `titleWidth` wide: at least 32.
    static double actionWidth(double titleWidth);
    static PanelToastFrames frames(QSizeF size, double titleWidth, bool actionShown, bool dismissShown,
                                   double messageHeight);
};

}  // namespace quillon
