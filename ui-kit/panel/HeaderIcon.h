#pragma once
// A small icon button of a panel header: a module glyph (which wins) or a named
// symbol of 18 points, in the icon colour, centred in a 30 by 32 target that is
// clickable everywhere. Its label is the tooltip and the accessible name.
#include <QAbstractButton>
#include <optional>

#include "ui-kit/icons/QuillonIcon.h"

namespace quillon {

class HeaderIcon : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int targetWidth = 30;
    static constexpr int targetHeight = 32;
    static constexpr double symbolPointSize = 18;

    HeaderIcon(std::optional<QString> symbolName, std::optional<QuillonIcon> icon, std::optional<double> lineWidth,
               double iconSize, const QString& label, QWidget* parent = nullptr);

    std::optional<QString> symbolName() const { return symbolName_; }
    std::optional<QuillonIcon> quillonIcon() const { return icon_; }
    QString label() const { return toolTip(); }

    QSize sizeHint() const override { return {targetWidth, targetHeight}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QString> symbolName_;
    std::optional<QuillonIcon> icon_;
    std::optional<double> lineWidth_;
    double iconSize_;
};

}  // namespace quillon
