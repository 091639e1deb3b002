#pragma once
// One of the two buttons of a panel toast: the action (a blue title such as an
// undo) or the close button (a small tinted glyph). It draws a faint rounded
// highlight while pressed and a rounded focus ring while it has the keyboard
// focus, runs `perform` when clicked or activated with Space, hands Tab to its
// owner when asked to, and tells its owner after it gained or lost the focus.
#include <QAbstractButton>
#include <functional>
#include <optional>

#include "ui-kit/icons/VectorImage.h"
#include "ui-kit/style/VisualStyle.h"

namespace quillon {

class PanelToastButton final : public QAbstractButton {
    Q_OBJECT

public:
    // `ink` names the colour of the title or glyph in the panel's palette.
    PanelToastButton(QColor VisualPalette::*ink, std::optional<VectorImage> glyph, QWidget* parent = nullptr);

    void setPerform(std::function<void()> perform) { perform_ = std::move(perform); }
    // Called on Tab with true when Shift is held, instead of moving the focus.
    void setAdvanceFocus(std::function<void(bool backwards)> advance) { advanceFocus_ = std::move(advance); }
    void setFocusChanged(std::function<void()> changed) { focusChanged_ = std::move(changed); }
    bool hasGlyph() const { return glyph_.has_value(); }
    // Runs `perform`.
    void activate();

    // The colour the title or glyph is drawn in now.
    QColor inkColor() const;

    static constexpr double cornerRadius = 6;

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> perform_;
    std::function<void(bool)> advanceFocus_;
    std::function<void()> focusChanged_;
    QColor VisualPalette::*ink_;
    std::optional<VectorImage> glyph_;
};

}  // namespace quillon
