#pragma once
// Where sway's bars are, output by output: each output's rectangle less the area its
// visible workspace leaves to windows (what the bars' exclusive zones, and any outer gaps,
// take), never over a window of ours. Pure: read from sway's GET_OUTPUTS and
// GET_WORKSPACES answers, in the layout's coordinates (which XWayland's root window
// shares); WaylandBarShield covers these zones while a panel is open.
#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>

namespace quillon {

struct SwayOutputArea {
    QString output;  // sway's name of the output ("HDMI-A-1")
    QRect rect;      // the whole output
    QRect usable;    // its visible workspace's rectangle
    bool operator==(const SwayOutputArea&) const = default;
};

struct OutputBarZones {
    QString output;
    QRect rect;          // the whole output, in the layout
    QList<QRect> zones;  // relative to the output's top-left corner
    bool operator==(const OutputBarZones&) const = default;
};

// The active outputs of a GET_OUTPUTS answer, each with the rectangle of its visible
// workspace in a GET_WORKSPACES answer; an output without one is left out.
QList<SwayOutputArea> swayOutputAreas(const QByteArray& outputsPayload, const QByteArray& workspacesPayload);

// The bars' zones of each output that has any, less `ownWindows` (layout rectangles).
QList<OutputBarZones> barZones(const QList<SwayOutputArea>& areas, const QList<QRect>& ownWindows);

}  // namespace quillon
