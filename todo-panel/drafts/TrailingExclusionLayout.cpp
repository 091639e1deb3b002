/*
 * Breaks a plain document into lines on a fixed vertical grid. layoutDocument stores each block's
 * starting line index in its user state, and block bounds, hit testing and drawing take their
 * vertical positions from that index times the line height. Other code must therefore leave the
 * user state alone. An edit reruns the whole pass before the size and update signals go out, so
 * listeners read fresh values.
 */
#include "todo-panel/drafts/TrailingExclusionLayout.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <algorithm>
#include <limits>

namespace quillon {

namespace {

// Where a block's first line stands, counted in lines from the top of the document.
int firstLineOf(const QTextBlock& block) { return block.isValid() ? block.userState() : 0; }

}  // namespace

TrailingExclusionLayout::TrailingExclusionLayout(QTextDocument* document, double exclusion, double lineHeight)
    : QAbstractTextDocumentLayout(document), exclusion_(exclusion), lineHeight_(lineHeight) {}

TrailingExclusionLayout* TrailingExclusionLayout::install(QTextEdit& editor, double exclusion, double lineHeight) {
    auto* layout = new TrailingExclusionLayout(editor.document(), exclusion, lineHeight);
    // The document takes ownership of the layout. The explicit pass below makes the line count and
    // block indices valid before any edit.
    editor.document()->setDocumentLayout(layout);
    layout->layoutDocument();
    return layout;
}

double TrailingExclusionLayout::width() const {
    const double textWidth = document()->textWidth();
    // Without a positive text width, lines are practically unbounded and break only where the text
    // itself does.
    return textWidth > 0 ? textWidth : std::numeric_limits<int>::max();
}

void TrailingExclusionLayout::layoutDocument() {
    const double fullWidth = width();
    int line = 0;
    double natural = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        // The block's first line index is kept in its user state (the editors use no other).
        block.setUserState(line);
        QTextLayout* layout = block.layout();
        layout->setTextOption(document()->defaultTextOption());
        layout->beginLayout();
        int inBlock = 0;
        while (true) {
            QTextLine textLine = layout->createLine();
            if (!textLine.isValid()) break;
            textLine.setLeadingIncluded(true);
            // The sum is 0 only for the first line of the first block. At width 200 with an
            // exclusion of 30, that line gets 170 and later ones 200.
            const double available = line + inBlock == 0 ? std::max(0.0, fullWidth - exclusion_) : fullWidth;
            textLine.setLineWidth(available);
            // Qt's fixed-height lines put the baseline four fifths down the line box.
            const double adjustment = textLine.ascent() + std::max(textLine.leading(), 0.0) - lineHeight_ * 4 / 5;
            textLine.setPosition(QPointF(0, inBlock * lineHeight_ - adjustment));
            natural = std::max(natural, textLine.naturalTextWidth());
            ++inBlock;
        }
        layout->endLayout();
        // Every block takes up at least one line, so the next block's index moves on.
        line += std::max(inBlock, 1);
    }
    lineCount_ = std::max(line, 1);
    naturalWidth_ = natural;
}

// The change range is ignored because an edit in one block can move the starting index of all
// blocks after it.
void TrailingExclusionLayout::documentChanged(int, int, int) {
    layoutDocument();
    emit documentSizeChanged(documentSize());
    emit update();
}

QSizeF TrailingExclusionLayout::documentSize() const {
    const double textWidth = document()->textWidth();
    return QSizeF(textWidth > 0 ? textWidth : naturalWidth_, lineCount_ * lineHeight_);
}

QRectF TrailingExclusionLayout::frameBoundingRect(QTextFrame*) const { return QRectF(QPointF(0, 0), documentSize()); }

QRectF TrailingExclusionLayout::blockBoundingRect(const QTextBlock& block) const {
    if (!block.isValid()) return {};
    const QTextLayout* layout = block.layout();
    const int lines = std::max(layout ? layout->lineCount() : 0, 1);
    return QRectF(0, firstLineOf(block) * lineHeight_, documentSize().width(), lines * lineHeight_);
}

int TrailingExclusionLayout::hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const {
    // At a line height of 24, y = 50 falls on line index 2. Points above or below the text clamp
    // to the first or last line; an exact hit there returns -1 instead.
    const int target = std::clamp(int(point.y() / lineHeight_), 0, lineCount_ - 1);
    if (accuracy == Qt::ExactHit && (point.y() < 0 || point.y() >= lineCount_ * lineHeight_)) return -1;
    QTextBlock block = document()->begin();
    // Stops at the last block that starts at or before the target line, relying on indices that
    // rise from block to block.
    for (QTextBlock next = block.next(); next.isValid() && firstLineOf(next) <= target; next = next.next()) {
        block = next;
    }
    const QTextLayout* layout = block.layout();
    if (!layout || layout->lineCount() == 0) return block.position();
    const int inBlock = std::clamp(target - firstLineOf(block), 0, layout->lineCount() - 1);
    const QTextLine line = layout->lineAt(inBlock);
    return block.position() + line.xToCursor(point.x());
}

void TrailingExclusionLayout::draw(QPainter* painter, const PaintContext& context) {
    painter->save();
    painter->setPen(context.palette.color(QPalette::Text));
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QRectF bounds = blockBoundingRect(block);
        if (context.clip.isValid() && !context.clip.intersects(bounds)) continue;
        QList<QTextLayout::FormatRange> selections;
        const int start = block.position();
        const int end = start + block.length();
        for (const Selection& selection : context.selections) {
            // Clips the selection to this block and makes it block-relative. For a block at 10
            // with length 6, a selection from 12 to 30 becomes start 2, length 4.
            const int from = std::max(selection.cursor.selectionStart(), start);
            const int to = std::min(selection.cursor.selectionEnd(), end);
            if (from >= to) continue;
            QTextLayout::FormatRange range;
            range.start = from - start;
            range.length = to - from;
            range.format = selection.format;
            selections.append(range);
        }
        block.layout()->draw(painter, bounds.topLeft(), selections, context.clip);
    }
    painter->restore();
}

}  // namespace quillon
