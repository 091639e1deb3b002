#pragma once
// A plain text button of the to-do panel: its text in a font and one of the
// panel's named colours, no chrome, clickable over its whole frame.
#include <QAbstractButton>

#include "ui-kit/style/VisualStyle.h"

namespace quillon {

class TodoTextButton final : public QAbstractButton {
    Q_OBJECT
public:
    TodoTextButton(const QString& text, const QFont& font, QColor VisualPalette::*color, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QColor currentColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor VisualPalette::*color_;
};

}  // namespace quillon
