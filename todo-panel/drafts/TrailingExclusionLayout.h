#pragma once
// A document layout for a plain, wrapped editor whose first line ends early: the last
// `exclusion` px of the document's first line stay free (the rename editor of the current
// to-do keeps them for the menu-bar display icon). Every line is `lineHeight` px tall,
// with its baseline where Qt puts it in a fixed-height line (four fifths down), so the
// caret and the measured heights agree with the other editors. Qt's own layout cannot
// narrow one line, hence this small layout of plain blocks (no frames, tables or images).
#include <QAbstractTextDocumentLayout>
#include <QList>

class QTextEdit;

namespace quillon {

class TrailingExclusionLayout final : public QAbstractTextDocumentLayout {
    Q_OBJECT

public:
    TrailingExclusionLayout(QTextDocument* document, double exclusion, double lineHeight);

    // Makes `editor`'s document use this layout.
    static TrailingExclusionLayout* install(QTextEdit& editor, double exclusion, double lineHeight);

    void draw(QPainter* painter, const PaintContext& context) override;
    int hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame* frame) const override;
    QRectF blockBoundingRect(const QTextBlock& block) const override;

    // Lines laid out in the whole document.
    int lineCount() const { return lineCount_; }

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    void layoutDocument();
    double width() const;

    double exclusion_;
    double lineHeight_;
    int lineCount_ = 0;
    double naturalWidth_ = 0;
};

}  // namespace quillon
