/*
 * Makes the text column a button for assistive tools. Qt asks the installed factory for a node,
 * and that node passes names and actions on to the widget's actionNames() and perform(). Both ask
 * the row for its moves at each call, so a move that has since become impossible is refused.
 */
#include "motto-panel/MottoRowText.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <mutex>

namespace quillon {

namespace {

class MottoRowTextAccessible final : public QAccessibleWidget {
public:
    explicit MottoRowTextAccessible(MottoRowText* text) : QAccessibleWidget(text, QAccessible::Button) {}

    QStringList actionNames() const override {
        // The widget's own focus action stays after the row's.
        QStringList names = column()->actionNames();
        for (const QString& name : QAccessibleWidget::actionNames()) {
            if (!names.contains(name)) names.append(name);
        }
        return names;
    }
    void doAction(const QString& name) override {
        // Names the column does not perform, such as the focus action, go to the base class.
        if (!column()->perform(name)) QAccessibleWidget::doAction(name);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    MottoRowText* column() const { return static_cast<MottoRowText*>(widget()); }
};

QAccessibleInterface* rowTextFactory(const QString& className, QObject* object) {
    // Compared with the qualified class name Qt reports, so renaming the class or its namespace
    // must be matched here. Null leaves other objects to other factories.
    if (className == QLatin1String("quillon::MottoRowText") && object && object->isWidgetType()) {
        return new MottoRowTextAccessible(static_cast<MottoRowText*>(object));
    }
    return nullptr;
}

}  // namespace

MottoRowText::MottoRowText(std::function<void()> edit, std::function<QList<QAction*>()> moves, QWidget* parent)
    : QWidget(parent), edit_(std::move(edit)), moves_(std::move(moves)) {
    static std::once_flag installed;
    // Factories serve the whole application, so the first column installs it for all.
    std::call_once(installed, [] { QAccessible::installFactory(rowTextFactory); });
}

QStringList MottoRowText::actionNames() const {
    QStringList names{QAccessibleActionInterface::pressAction()};
    for (const QAction* move : moves_()) names.append(move->text());
    return names;
}

bool MottoRowText::perform(const QString& name) {
    if (!isEnabled()) return false;
    if (name == QAccessibleActionInterface::pressAction()) {
        edit_();
        return true;
    }
    // Moves are matched by title, so the titles must differ.
    for (QAction* move : moves_()) {
        if (move->text() == name) {
            move->trigger();
            return true;
        }
    }
    return false;
}

}  // namespace quillon
