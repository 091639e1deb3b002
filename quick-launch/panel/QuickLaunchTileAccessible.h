#pragma once
// What assistive technology sees of a quick-launch tile: a button named by its
// opening label, whose press opens the shortcut, with three more actions (pin or
// unpin, more actions, rename). While the web-address editor is open the
// actions do nothing.
#include <QAccessibleWidget>

namespace quillon {

class QuickLaunchTile;

class QuickLaunchTileAccessible final : public QAccessibleWidget {
public:
    explicit QuickLaunchTileAccessible(QuickLaunchTile* tile);

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QString text(QAccessible::Text t) const override;

    // Makes tiles answer with this interface; safe to call more than once.
    static void install();

private:
    QuickLaunchTile* tile() const;
};

}  // namespace quillon
