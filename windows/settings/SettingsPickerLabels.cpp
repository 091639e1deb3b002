#include "windows/settings/SettingsPickerLabels.h"

#include <QComboBox>
#include <QLabel>

#include "ui-kit/settings/SettingsRow.h"

namespace quillon {

namespace {

// A label beside `control` (a child of the same parent) already names it.
bool isLabelled(const QWidget& control) {
    const QWidget* parent = control.parentWidget();
    if (!parent) return false;
    for (const QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->buddy() == &control) return true;
    }
    return false;
}

// The text of a label is a mnemonic once it has a buddy: an "&" must stay a character.
QString literal(QString text) { return text.replace(QLatin1Char('&'), QStringLiteral("&&")); }

}  // namespace

void labelPickers(QWidget& page) {
    for (SettingsRow* row : page.findChildren<SettingsRow*>()) {
        QWidget* control = row->control();
        if (!control) continue;
        // The picker is the control itself, or inside it (the alert-sound picker's menu).
        QList<QComboBox*> pickers = control->findChildren<QComboBox*>();
        if (auto* picker = qobject_cast<QComboBox*>(control)) pickers.prepend(picker);
        for (QComboBox* picker : pickers) {
            // The accessibility bridge looks for labels among the picker's siblings.
            QWidget* parent = picker->parentWidget();
            if (!parent || isLabelled(*picker)) continue;
            const QString name = picker->accessibleName().isEmpty() ? row->title() : picker->accessibleName();
            if (parent == row && name == row->title()) {
                row->titleLabel()->setText(literal(row->title()));
                row->titleLabel()->setBuddy(picker);
                continue;
            }
            auto* label = new QLabel(literal(name), parent);
            label->setObjectName(QStringLiteral("settings-picker-label"));
            label->setBuddy(picker);
            label->hide();
        }
    }
}

}  // namespace quillon
