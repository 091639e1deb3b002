#pragma once
// The ten named colours every panel draws with, in a light and a dark table, and
// the panel surface grey. Widgets inside a panel resolve them in their panel's
// scheme (`PanelEnvironment::of(widget).scheme`); the unqualified accessors use
// the shared style settings, for drawing outside any panel.
#include <QColor>

#include "ui-kit/style/ColorScheme.h"

namespace quillon {

struct VisualPalette {
    QColor ink;               // primary text and glyphs
    QColor secondary;         // secondary text
    QColor icon;              // header and row icons
    QColor blue;
    QColor red;
    QColor surface;           // the panel surface grey
    QColor controlTrack;      // the track of segmented controls
    QColor controlSelection;  // the selected segment
    QColor disabled;          // disabled control text
    QColor line;              // separators and idle borders
};

class VisualStyle {
public:
    static const VisualPalette& palette(ColorScheme scheme);
    // The colours in the shared settings' current scheme.
    static const VisualPalette& current();

    static QColor ink() { return current().ink; }
    static QColor secondary() { return current().secondary; }
    static QColor icon() { return current().icon; }
    static QColor blue() { return current().blue; }
    static QColor red() { return current().red; }
    static QColor surface() { return current().surface; }
    static QColor controlTrack() { return current().controlTrack; }
    static QColor controlSelection() { return current().controlSelection; }
    static QColor disabled() { return current().disabled; }
    static QColor line() { return current().line; }
};

// The panel surface: sRGB grey 246/255 in light, 40/255 in dark, opaque.
class PanelSurfaceColor {
public:
    static QColor resolved(ColorScheme scheme);
    // Resolved in the shared settings' current scheme, for drawing of our own.
    static QColor native();
};

// The panel window's material under a frosted panel: the translucent fill the content
// shows through to. Light grey 236/255 in light, grey 30/255 in dark, opaque; the
// panel window lowers its alpha itself when the desktop composites.
class PanelMaterialColor {
public:
    static QColor resolved(ColorScheme scheme);
};

}  // namespace quillon
