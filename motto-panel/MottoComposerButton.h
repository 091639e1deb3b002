#pragma once
// The save (check mark) and cancel (cross) buttons of the motto composers: a 16 by 16
// glyph stroked 2 wide with round ends, centred in a square that is clickable all over.
// Save is blue while the draft can be saved and grey (and disabled) otherwise; cancel
// is secondary grey.
#include <QAbstractButton>

#include "motto-panel/MottoColor.h"

namespace quillon {

enum class MottoComposerAction { save, cancel };

class MottoComposerButton final : public QAbstractButton {
    Q_OBJECT

public:
    MottoComposerButton(MottoComposerAction action, int side, QWidget* parent = nullptr);

    MottoComposerAction action() const { return action_; }
    // The glyph's strokes on its 16 by 16 canvas.
    static QPainterPath glyph(MottoComposerAction action);
    // The colour the glyph is drawn in now.
    QColor glyphColor() const;

    QSize sizeHint() const override { return {side_, side_}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MottoComposerAction action_;
    int side_;
};

}  // namespace quillon
