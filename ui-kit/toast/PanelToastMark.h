#pragma once
// The leading mark of a panel toast, 16 by 16: a named symbol (the check mark by
// default) or the drawn warning triangle, both in the label colour.
#include <QString>
#include <QWidget>
#include <optional>

#include "ui-kit/icons/VectorImage.h"

namespace quillon {

// The warning triangle with its bar and dot.
class PanelToastWarning final : public QWidget {
    Q_OBJECT
public:
    explicit PanelToastWarning(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A symbol at 12 points, regular weight, drawn at its own size in the middle of
// the mark; an unknown name leaves the mark empty.
class PanelToastSymbolMark final : public QWidget {
    Q_OBJECT
public:
    explicit PanelToastSymbolMark(const QString& symbol, QWidget* parent = nullptr);
    bool hasImage() const { return image_.has_value(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<VectorImage> image_;
};

// A new mark for `warning` and `symbol` (none means "checkmark"), a child of `parent`.
QWidget* makePanelToastMark(bool warning, const std::optional<QString>& symbol, QWidget* parent);

}  // namespace quillon
