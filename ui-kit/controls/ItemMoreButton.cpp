/*
 * A three-dot button whose setters store a flag or measure and ask for a repaint; paintEvent then
 * derives the whole look from those fields through the pure functions of ItemMoreButtonLook.
 * Mouse, keyboard and assistive technology all end in the `clicked` signal, on which the owner
 * opens its menu and reports back with setMenuOpen. An accessibility factory, installed by the
 * first button, supplies the menu-button role.
 */
#include "ui-kit/controls/ItemMoreButton.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <mutex>

#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/Contrast.h"
#include "ui-kit/style/SystemColors.h"

namespace quillon {

namespace {

// Announces the button as a menu button that can be pressed.
class ItemMoreButtonAccessible : public QAccessibleWidget {
public:
    explicit ItemMoreButtonAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::ButtonMenu) {}

    QString text(QAccessible::Text t) const override {
        // The name comes straight from the widget, with no fallback: it stays empty until the
        // owner sets an accessible name.
        if (t == QAccessible::Name) return widget()->accessibleName();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {pressAction(), showMenuAction()}; }
    void doAction(const QString& name) override {
        // Pressing and showing the menu are the same act here. click() does nothing on a disabled
        // button.
        if (name == pressAction() || name == showMenuAction()) static_cast<QAbstractButton*>(widget())->click();
    }
};

QAccessibleInterface* accessibleFactory(const QString& className, QObject* object) {
    // Qt passes the meta-object's class name, so the namespace must be part of the string;
    // renaming the class or its namespace without changing this would silently lose the
    // menu-button role. Returning null lets Qt go on to other factories.
    if (className == QLatin1String("quillon::ItemMoreButton") && object && object->isWidgetType())
        return new ItemMoreButtonAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

}  // namespace

QRectF ItemMoreButtonLook::highlightRect(const QRectF& bounds, bool quickLaunchFeedback) {
    // In the default 28 by 30 bounds the plain highlight is 28 by 26, starting at y = 2.
    return quickLaunchFeedback ? bounds : bounds.adjusted(0, 2, 0, -2);
}

double ItemMoreButtonLook::highlightRadius(bool quickLaunchFeedback) { return quickLaunchFeedback ? 8 : 6; }

std::optional<double> ItemMoreButtonLook::highlightAlpha(bool enabled, bool interactionBlocked, bool hovered,
                                                         bool menuOpen, bool quickLaunchFeedback, bool pressed) {
    if (!enabled || interactionBlocked) return std::nullopt;
    // A press counts in quick-launch mode alone. There it wins over hover and an open menu, giving
    // 0.14 instead of 0.07; elsewhere a pressed button that is hovered stays at 0.07.
    const bool pressedTile = quickLaunchFeedback && pressed;
    if (!hovered && !menuOpen && !pressedTile) return std::nullopt;
    return pressedTile ? 0.14 : 0.07;
}

QColor ItemMoreButtonLook::dotColor(std::optional<QColor> glyphColor, const QColor& ink, bool enabled) {
    if (glyphColor) {
        QColor color = *glyphColor;
        // Dimming scales the glyph colour's own alpha, so 0.8 becomes 0.28. For ink, below, the
        // alpha is replaced instead, whatever it was.
        if (!enabled) color.setAlphaF(color.alphaF() * 0.35f);
        return color;
    }
    QColor color = ink;
    color.setAlphaF(enabled ? 1.0f : 0.35f);
    return color;
}

std::array<QPointF, 3> ItemMoreButtonLook::dotCenters(const QRectF& bounds, double dotSpacing) {
    const QPointF middle = bounds.center();
    // With bounds of 28 by 30 and a spacing of 6 the centres are at x = 8, 14 and 20, y = 15.
    // Spacing is measured between centres, so dots of diameter 3 leave gaps of 3.
    return {middle - QPointF(dotSpacing, 0), middle, middle + QPointF(dotSpacing, 0)};
}

ItemMoreButton::ItemMoreButton(QWidget* parent) : QAbstractButton(parent) {
    static std::once_flag factoryInstalled;
    // Accessibility factories are process-wide: one installation serves all the buttons, so it is
    // done once.
    std::call_once(factoryInstalled, [] { QAccessible::installFactory(accessibleFactory); });
    setGeometry(0, 0, 28, 30);
    setText(QString());
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
}

void ItemMoreButton::setInteractionBlocked(bool blocked) {
    interactionBlocked_ = blocked;
    update();
}
void ItemMoreButton::setMenuOpen(bool open) {
    menuOpen_ = open;
    update();
}
void ItemMoreButton::setDotDiameter(double diameter) {
    dotDiameter_ = diameter;
    update();
}
void ItemMoreButton::setDotSpacing(double spacing) {
    dotSpacing_ = spacing;
    update();
}
void ItemMoreButton::setGlyphColor(std::optional<DynamicColor> color) {
    glyphColor_ = color;
    update();
}
void ItemMoreButton::setQuickLaunchFeedback(bool on) {
    quickLaunchFeedback_ = on;
    update();
}

std::optional<double> ItemMoreButton::currentHighlightAlpha() const {
    // isDown() is the pressed state that QAbstractButton keeps; the other inputs are this class's
    // own flags and the enabled state.
    return ItemMoreButtonLook::highlightAlpha(isEnabled(), interactionBlocked_, hovered_, menuOpen_,
                                              quickLaunchFeedback_, isDown());
}

bool ItemMoreButton::event(QEvent* event) {
    // Tab would otherwise move the focus before keyPressEvent sees it.
    if (event->type() == QEvent::KeyPress && advanceFocus_) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            // Shift+Tab usually arrives as Key_Backtab, but Key_Tab with Shift held counts as
            // backwards too. Returning true ends the handling here, so QWidget does not move the
            // focus a second time.
            advanceFocus_(key->key() == Qt::Key_Backtab || key->modifiers().testFlag(Qt::ShiftModifier));
            event->accept();
            return true;
        }
    }
    return QAbstractButton::event(event);
}

void ItemMoreButton::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool clickKey = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space || key == Qt::Key_Down;
    // In quick-launch mode these keys click as soon as they go down, whereas QAbstractButton
    // clicks on the release of Space. In the other cases the base class decides what the key does.
    if (quickLaunchFeedback_ && clickKey && isEnabled() && !interactionBlocked_) {
        click();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void ItemMoreButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ItemMoreButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void ItemMoreButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const PanelEnvironment environment = PanelEnvironment::of(this);
    const QRectF bounds(rect());
    const QRectF highlight = ItemMoreButtonLook::highlightRect(bounds, quickLaunchFeedback_);
    const double radius = ItemMoreButtonLook::highlightRadius(quickLaunchFeedback_);

    // Drawn first, so that the dots and the focus ring lie on top of it.
    if (auto alpha = currentHighlightAlpha()) {
        QColor fill = SystemColors::of(environment.scheme).label;
        fill.setAlphaF(float(*alpha));
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(highlight, radius, radius);
    }

    painter.setPen(Qt::NoPen);
    // Resolved at each paint, so a change of scheme needs no new call to setGlyphColor.
    const std::optional<QColor> glyph =
        glyphColor_ ? std::optional<QColor>(glyphColor_->resolved(environment.scheme)) : std::nullopt;
    QColor dots = ItemMoreButtonLook::dotColor(glyph, environment.colors().ink, isEnabled());
    // Small dots of a faint grey would not stand out as a control; a disabled one is dimmed on purpose.
    if (isEnabled()) dots = legibleInk(dots, environment.colors().surface, kGlyphRatio);
    painter.setBrush(dots);
    const double r = dotDiameter_ / 2;
    for (const QPointF& center : ItemMoreButtonLook::dotCenters(bounds, dotSpacing_))
        painter.drawEllipse(center, r, r);

    if (hasFocus()) {
        // The focus ring follows the highlight's rounded shape.
        QColor ring = environment.colors().blue;
        ring.setAlphaF(0.5f);
        ring = legibleInk(ring, environment.colors().surface, kGlyphRatio);
        painter.setPen(QPen(ring, 2));
        painter.setBrush(Qt::NoBrush);
        // A 2-point pen reaches 1 point to each side of its path. Insetting the path by 1 puts the
        // ring's outer edge on the highlight's edge, and the smaller radius keeps the corners
        // parallel: for radius 6, the path has 5 and the outer edge 6.
        painter.drawRoundedRect(highlight.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    }
}

}  // namespace quillon
