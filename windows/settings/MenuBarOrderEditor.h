#pragma once
// The list on the Menu Bar page in which the user orders the modules' status items
// and shows or hides each: one row per entry of the saved module order, each with
// a drag grip, the module's name and a switch. A row is moved by dragging it
// (written once, at the drop, under "row(_:)"), by Alt+Up / Alt+Down on the
// focused row or by its "Move up" / "Move down" accessibility actions (the store's
// `move`, "move(_:by:)"); the switch adds the module to or removes it from the
// hidden modules ("row(_:)"). Escape during a drag puts every row back and writes
// nothing. The list always shows what the store holds.
#include <QPointer>
#include <QWidget>
#include <map>
#include <optional>

#include "windows/settings/MenuBarOrderDrag.h"

namespace quillon {

class MenuBarOrderRow;
class PreferencesStore;

class MenuBarOrderEditor final : public QWidget {
    Q_OBJECT

public:
    static inline const QString kRowEvent = QStringLiteral("row(_:)");

    MenuBarOrderEditor(PreferencesStore& preferences, double rowHeight, bool english, QWidget* parent = nullptr);

    // Re-reads the order and visibility (clears nothing of a drag in progress).
    void refresh();
    // The row of `module`.
    MenuBarOrderRow* row(SettingsModule module) const;
    const std::optional<MenuBarOrderDrag>& drag() const { return drag_; }
    double rowHeight() const { return rowHeight_; }
    // The module's row title: "To-Do Reminders" / "待办提醒", ...
    static QString title(SettingsModule module, bool english);

    // What the rows report (mouse and keys).
    void dragChanged(SettingsModule module, double translation);
    void dragEnded(SettingsModule module, double translation);
    // Escape: puts the rows back; the rest of this gesture is ignored.
    void cancelDrag();
    void gestureFinished();
    void move(SettingsModule module, int offset);
    void setModuleShown(SettingsModule module, bool shown);
    bool isDragging() const { return drag_.has_value(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    std::vector<SettingsModule> shownOrder() const;
    void layoutRows(bool animate);

    PreferencesStore& preferences_;
    double rowHeight_;
    bool english_;
    std::map<SettingsModule, MenuBarOrderRow*> rows_;
    std::optional<MenuBarOrderDrag> drag_;
    bool cancelled_ = false;
};

// One row of the editor.
class MenuBarOrderRow final : public QWidget {
    Q_OBJECT

public:
    MenuBarOrderRow(MenuBarOrderEditor& editor, SettingsModule module, const QString& title, bool english);

    SettingsModule module() const { return module_; }
    class SettingsSwitch* visibilitySwitch() const { return switch_; }
    QString title() const { return title_; }
    // The accessibility actions, by their names.
    QString moveUpName() const;
    QString moveDownName() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The dragged row is lifted on a rounded card with a soft shadow.
    void paintEvent(QPaintEvent* event) override;

private:
    MenuBarOrderEditor& editor_;
    SettingsModule module_;
    QString title_;
    bool english_;
    class SettingsSwitch* switch_;
    std::optional<QPointF> pressAt_;
    bool dragging_ = false;
};

}  // namespace quillon
