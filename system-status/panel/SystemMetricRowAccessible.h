#pragma once
// What assistive technology sees of a metric row: one element whose name joins the
// row's texts, with one action that shows or hides the metric in the menu bar,
// named as the first entry of the row's menu.
#include <QAccessibleWidget>

namespace quillon {

class SystemMetricRow;

class SystemMetricRowAccessible final : public QAccessibleWidget {
public:
    explicit SystemMetricRowAccessible(SystemMetricRow* row);

    QString text(QAccessible::Text t) const override;
    // Invisible while the row is faded for a drag.
    QAccessible::State state() const override;
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    // Makes metric rows answer with this interface; safe to call more than once.
    static void install();

private:
    SystemMetricRow* row() const;
};

}  // namespace quillon
