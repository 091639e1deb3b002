#pragma once
// What the motto status item is sized by and how its mode is presented: the
// layout text (the widest displayed motto, or the whole horizontal line), the
// separator of the marquee's loop, the cap on the text's share of the item, and
// the mode a snapshot is shown in.
#include <QFont>
#include <QString>

#include "mottos/model/MottoDisplayMode.h"
#include "mottos/model/MottoSnapshot.h"
#include "mottos/store/MottoStore.h"

namespace quillon {

class MottoMenuBarText {
public:
    // Between the end of the text and its repetition in the marquee, and between
    // the mottos of the horizontal line.
    static inline const QString& kLoopSeparator = MottoStore::kHorizontalSeparator;
    // The most width, in points, the text takes in the item however long it is.
    static constexpr double kMaximumTextWidth = 260;

    // The width of `text` drawn in `font` alone, remembered (TextLayout::width): every
    // present measures the same few texts again.
    static double width(const QString& text, const QFont& font);

    // The text the status item is sized by: in the horizontal mode the displayed
    // mottos (each as one line) joined by the separator; otherwise the widest of
    // them in `font`, the first among equally wide ones. Empty without displayed mottos.
    static QString layoutText(const MottoSnapshot& snapshot, const QFont& font);

    // The snapshot's mode, except that a horizontal line of fewer than two
    // displayed mottos is shown as direct (nothing to scroll between).
    static MottoDisplayMode presentedMode(const MottoSnapshot& snapshot);

    // The item's tooltip: the menu text, or "打开座右铭" while it shows none.
    static QString toolTip(const QString& menuText);
    // Its accessibility label: "座右铭：" and the menu text, or "座右铭，暂无菜单栏展示内容".
    static QString accessibilityLabel(const QString& menuText);
};

}  // namespace quillon
