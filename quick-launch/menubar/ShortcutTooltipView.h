#pragma once
// A shortcut tooltip's content: a 13-point title line and an optional 11-point
// detail line (the text after the title's line break), on a rounded, bordered
// background that follows the light or dark look. Sized at construction: its
// width from the widest line and the room offered, its height from the lines
// (wrapped at any character when asked, else one line each, cut in the middle).
#include <QLabel>
#include <QString>
#include <QWidget>

#include "ui-kit/style/ColorScheme.h"

namespace quillon {

class ShortcutTooltipView final : public QWidget {
    Q_OBJECT

public:
    ShortcutTooltipView(const QString& text, double maximumWidth, bool wrapsText,
                        ColorScheme scheme = ColorScheme::light, QWidget* parent = nullptr);

    QLabel* titleLabel() const { return title_; }
    QLabel* detailLabel() const { return detail_; }
    ColorScheme colorScheme() const { return scheme_; }
    // Redraws the background, the border and both lines in `scheme` (the appearance
    // switched while the tooltip is on screen); the size stays.
    void setColorScheme(ColorScheme scheme);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* title_ = nullptr;
    QLabel* detail_ = nullptr;
    ColorScheme scheme_;
};

}  // namespace quillon
