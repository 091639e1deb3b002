/*
 * Finds where text sits in a line by measuring it: a sample laid out in a text document gives the
 * baseline, and glyph outlines give the middle of the ink.
 */
#include "todo-panel/card/TodoTextLine.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QHash>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace quillon::TodoTextLine {

double baseline(const QFont& font, double lineHeight) {
    static QHash<QString, double> cache;
    const QString key = font.key() + QLatin1Char('/') + QString::number(lineHeight);
    // The hash is shared by all callers without a lock, so calls must stay on one thread.
    if (auto found = cache.constFind(key); found != cache.constEnd()) return *found;
    // One sample line laid out the way the editors lay out theirs.
    QTextDocument sample;
    sample.setDocumentMargin(0);
    sample.setDefaultFont(font);
    sample.setPlainText(QStringLiteral("中"));
    sample.setTextWidth(300);
    QTextCursor cursor(&sample);
    QTextBlockFormat format;
    format.setLineHeight(lineHeight, QTextBlockFormat::FixedHeight);
    cursor.setBlockFormat(format);
    // Asking for the size forces the layout; the block's lines can be read only after that.
    sample.size();
    const QTextBlock block = sample.firstBlock();
    const QTextLine line = block.layout()->lineCount() > 0 ? block.layout()->lineAt(0) : QTextLine();
    const double top = sample.documentLayout()->blockBoundingRect(block).top();
    // Without a laid-out line, four fifths of the height stands in: 24 gives 19.2.
    const double value = line.isValid() ? line.y() + line.ascent() - top : lineHeight * 4 / 5;
    cache.insert(key, value);
    return value;
}

double inkMiddle(const QString& text, const QFont& font) {
    if (text.isEmpty()) return 0;
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF ink = path.boundingRect();
    // Path y grows downward from the baseline, so ink from -12 to 2 gives a middle of 5.
    return -(ink.top() + ink.bottom()) / 2;
}

double capHeight(const QFont& font) { return QFontMetricsF(font).capHeight(); }

}  // namespace quillon::TodoTextLine
