#pragma once
// A block of text that wraps to as many lines as it needs at its width (never cut),
// in one font and one of the confirmation's colours, with extra space between
// lines. Its height for a width is known before it is drawn.
#include <QColor>
#include <QFont>
#include <QStringList>
#include <QWidget>

#include "ui-kit/confirmation/ConfirmationStyle.h"

namespace quillon {

class ConfirmationTextBlock final : public QWidget {
    Q_OBJECT

public:
    ConfirmationTextBlock(QFont font, double lineSpacing, QColor ConfirmationStyle::*color,
                          QWidget* parent = nullptr);

    void setText(const QString& text);
    const QString& text() const { return text_; }

    // The lines at `width` and the height they take.
    QStringList lines(double width) const;
    int heightFor(double width) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double lineHeight() const;

    QString text_;
    QFont font_;
    double lineSpacing_;
    QColor ConfirmationStyle::*color_;
};

}  // namespace quillon
