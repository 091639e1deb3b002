#pragma once
// The small borderless "more" button (three dots) at the end of a row or tile.
// It draws a soft rounded highlight while hovered or while its owner's menu is
// open, the dots in ink, and a focus ring of the same shape when it has the
// keyboard focus, dots and ring made to stand out at 3:1 from the panel; it is
// announced as a menu button. The owner sets its flags and
// connects `clicked`; the button itself opens nothing.
#include <QAbstractButton>
#include <array>
#include <functional>
#include <optional>

#include "ui-kit/style/DynamicColor.h"

namespace quillon {

// The looks of the button as pure functions of its state.
struct ItemMoreButtonLook {
    // The rounded highlight: the whole bounds with radius 8 for the quick-launch
    // tile, else the bounds less 2 points at top and bottom with radius 6.
    static QRectF highlightRect(const QRectF& bounds, bool quickLaunchFeedback);
    static double highlightRadius(bool quickLaunchFeedback);
    // The label-colour alpha of the highlight, or nullopt for none.
    static std::optional<double> highlightAlpha(bool enabled, bool interactionBlocked, bool hovered, bool menuOpen,
                                                bool quickLaunchFeedback, bool pressed);
    // The dot colour: the glyph colour (35 % of its alpha when disabled), else ink
    // at alpha 1 (0.35 when disabled).
    static QColor dotColor(std::optional<QColor> glyphColor, const QColor& ink, bool enabled);
    // The three dot centres.
    static std::array<QPointF, 3> dotCenters(const QRectF& bounds, double dotSpacing);
};

class ItemMoreButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit ItemMoreButton(QWidget* parent = nullptr);

    bool interactionBlocked() const { return interactionBlocked_; }
    void setInteractionBlocked(bool blocked);
    bool menuOpen() const { return menuOpen_; }
    void setMenuOpen(bool open);
    double dotDiameter() const { return dotDiameter_; }
    void setDotDiameter(double diameter);
    double dotSpacing() const { return dotSpacing_; }
    void setDotSpacing(double spacing);
    // The dots' colour in place of ink, resolved in the panel's scheme where drawn.
    std::optional<DynamicColor> glyphColor() const { return glyphColor_; }
    void setGlyphColor(std::optional<DynamicColor> color);
    bool quickLaunchFeedback() const { return quickLaunchFeedback_; }
    void setQuickLaunchFeedback(bool on);
    // Called on Tab with true when Shift is held, instead of the usual focus chain.
    void setAdvanceFocus(std::function<void(bool backwards)> advance) { advanceFocus_ = std::move(advance); }

    bool isHovered() const { return hovered_; }
    // The highlight alpha the button draws now, or nullopt for none.
    std::optional<double> currentHighlightAlpha() const;

    QSize sizeHint() const override { return {28, 30}; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool interactionBlocked_ = false;
    bool menuOpen_ = false;
    double dotDiameter_ = 3;
    double dotSpacing_ = 6;
    std::optional<DynamicColor> glyphColor_;
    bool quickLaunchFeedback_ = false;
    std::function<void(bool)> advanceFocus_;
    bool hovered_ = false;
};

}  // namespace quillon
