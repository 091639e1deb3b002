#pragma once
// The filled quotation marks shown when the motto list is empty: two rounded
// blocks with a tail, fitted square and centred, in the foreground colour.
#include <QWidget>

#include "ui-kit/icons/GlyphPath.h"

namespace quillon {

class MottoEmptyQuotation : public QWidget {
    Q_OBJECT
public:
    explicit MottoEmptyQuotation(QWidget* parent = nullptr);

    // The outline on the 24-grid (filled, non-zero).
    static GlyphPath outline();
    // The outline fitted square and centred into `rect`; not pixel-snapped.
    static GlyphPath path(const QRectF& rect);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace quillon
