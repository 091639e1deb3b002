#pragma once
// Wrapped-text measurement for panels that size rows and editors before drawing: how a
// string breaks into lines at a width, optionally flowing around exclusion shapes, and how
// wide one line is. Answers are remembered for the life of the process (512 layouts, 2048
// widths) because panels measure the same strings on every redraw. GUI thread only.
#include <QFont>
#include <QList>
#include <QPainterPath>
#include <QString>
#include <QStringList>

#include "ui-kit/text/TextAttributes.h"

namespace quillon {

class TextLayout {
public:
    struct Fragments {
        // Text of each laid-out line in order, without line-break characters at either end.
        QStringList lines;
        // The text is empty or ends with a line break, so the caret stands on a further line.
        bool hasTrailingCaretLine = false;

        friend bool operator==(const Fragments&, const Fragments&) = default;
    };

    struct CacheCounters {
        long long fragmentHits = 0;
        long long fragmentMisses = 0;
        long long widthHits = 0;
        long long widthMisses = 0;
    };

    // Lays `text` out in a container `width` px wide (no padding) with `attributes`, around
    // `exclusions` given in the container's coordinates. The colour never matters. With a
    // `lineLimit` (0: none) only the first that many lines are given, and only as much of
    // the text is laid out as they need (a title shows a line or two of a pasted book);
    // `hasTrailingCaretLine` is then false when the text goes on beyond them. Each
    // user-perceived character is laid out as shown (TextHeadFit::shownHead).
    static Fragments fragments(const QString& text, double width, const TextAttributes& attributes,
                               const QList<QPainterPath>& exclusions = {}, int lineLimit = 0);

    // Width of `text` on one line in `font`.
    static double width(const QString& text, const QFont& font);

    // How often each cache answered or missed since the process started.
    static CacheCounters cacheCounters();

    static constexpr int fragmentCacheLimit = 512;
    static constexpr int widthCacheLimit = 2048;
};

}  // namespace quillon
