#include "ui-kit/panel/PanelMenuStyle.h"

#include <QAction>
#include <QMenu>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace quillon::PanelMenuStyle {

namespace {

const char* const kDestructive = "quillonDestructive";

class DestructiveItemStyle final : public QProxyStyle {
public:
    explicit DestructiveItemStyle(QColor red) : red_(std::move(red)) {}

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element == CE_MenuItem && item && marked(item->text, widget)) {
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
        const QString title = text.section(u'\t', 0, 0);
        for (const QAction* action : menu->actions()) {
            if (isDestructive(*action) && action->text() == title) return true;
        }
        return false;
    }

    QColor red_;
};

}  // namespace

void install(QMenu& menu, const QColor& red) {
    auto* style = new DestructiveItemStyle(red);
    style->setParent(&menu);
    menu.setStyle(style);
}

void markDestructive(QAction& action, bool destructive) { action.setProperty(kDestructive, destructive); }

bool isDestructive(const QAction& action) { return action.property(kDestructive).toBool(); }

}  // namespace quillon::PanelMenuStyle
