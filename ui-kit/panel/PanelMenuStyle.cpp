/*
 * Colours a menu for a scheme and paints its marked entries in red. An entry's mark is a dynamic
 * property on its QAction; install gives the menu a palette and a proxy style, and that style
 * looks the mark up at each paint. Entries may therefore be added or marked after install, and a
 * new scheme needs another install.
 */
#include "ui-kit/panel/PanelMenuStyle.h"

#include <QAction>
#include <QMenu>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

#include "ui-kit/confirmation/ConfirmationStyle.h"
#include "ui-kit/style/Contrast.h"
#include "ui-kit/style/VisualStyle.h"

namespace quillon::PanelMenuStyle {

namespace {

const char* const kDestructive = "quillonDestructive";
// Added to the contrast ratio that destructiveInk asks of the red.
constexpr double kStrokeHeadroom = 0.5;

class DestructiveItemStyle final : public QProxyStyle {
public:
    explicit DestructiveItemStyle(QColor red) : red_(std::move(red)) {}

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element == CE_MenuItem && item && marked(item->text, widget)) {
            // The option passed in is const, so the red goes into a copy; setting a role without a
            // group covers the active, inactive and disabled colours alike.
            QStyleOptionMenuItem red = *item;
            for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
                red.palette.setColor(role, red_);
            }
            QProxyStyle::drawControl(element, &red, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

private:
    static bool marked(const QString& text, const QWidget* widget) {
        const auto* menu = qobject_cast<const QMenu*>(widget);
        if (!menu) return false;
        // The style option carries text but no action, so the entry is found by its title. QMenu
        // appends the shortcut after a tab: "Delete\tDel" is compared as "Delete".
        const QString title = text.section(u'\t', 0, 0);
        for (const QAction* action : menu->actions()) {
            if (isDestructive(*action) && action->text() == title) return true;
        }
        return false;
    }

    QColor red_;
};

}  // namespace

// Starts from the menu's present palette, so roles not set here keep their colours. Ink, disabled
// text and lines are composed over the surface first.
void install(QMenu& menu, ColorScheme scheme) {
    const VisualPalette& colors = VisualStyle::palette(scheme);
    const QColor surface = colors.surface;
    const QColor ink = composedOver(colors.ink, surface);
    QPalette palette = menu.palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase}) {
            palette.setColor(group, role, surface);
        }
        const QColor text = group == QPalette::Disabled ? composedOver(colors.disabled, surface) : ink;
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            palette.setColor(group, role, text);
        }
        palette.setColor(group, QPalette::Highlight, colors.blue);
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
        const QColor line = composedOver(colors.line, surface);
        for (const QPalette::ColorRole role : {QPalette::Mid, QPalette::Dark, QPalette::Shadow}) palette.setColor(group, role, line);
        palette.setColor(group, QPalette::Light, surface);
    }
    menu.setPalette(palette);
    // A menu given colours again (a change of appearance while it lives) keeps one style.
    QObject* previous = nullptr;
    // Searched before the new style becomes a child of the menu, so that only an earlier install's
    // style can be found.
    for (QObject* child : menu.children()) {
        if (dynamic_cast<DestructiveItemStyle*>(child)) previous = child;
    }
    auto* style = new DestructiveItemStyle(destructiveInk(scheme));
    // QWidget::setStyle takes no ownership; as a child, the style is destroyed with the menu.
    style->setParent(&menu);
    menu.setStyle(style);
    // Deleted only after the menu has switched, so it never points at a destroyed style. On a
    // first install this is null and does nothing.
    delete previous;
}

QColor destructiveInk(ColorScheme scheme) {
    const VisualPalette& colors = VisualStyle::palette(scheme);
    // With room to spare: a menu's small words are drawn with thin antialiased strokes,
    // whose strongest pixels fall short of the ink itself.
    return legibleInk(colors.red, colors.surface, ConfirmationStyle::kLegibleRatio + kStrokeHeadroom);
}

void markDestructive(QAction& action, bool destructive) { action.setProperty(kDestructive, destructive); }

// An action that was never marked has no such property; the invalid variant reads as false.
bool isDestructive(const QAction& action) { return action.property(kDestructive).toBool(); }

}  // namespace quillon::PanelMenuStyle
