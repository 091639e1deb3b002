/*
 * Lays out a settings row: title above detail on the left, an optional control on the right. The
 * detail label exists in every row, and its hidden state alone records that there is no detail.
 */
#include "ui-kit/settings/SettingsRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui-kit/settings/SettingsStyle.h"

namespace quillon {

SettingsRow::SettingsRow(const QString& title, const std::optional<QString>& detail, QWidget* control, QWidget* parent)
    : QWidget(parent), title_(new QLabel(title)), detail_(new QLabel), control_(control) {
    setObjectName(QStringLiteral("settings-row"));
    setAccessibleName(title);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(16);
    auto* labels = new QVBoxLayout;
    labels->setSpacing(2);
    labels->setContentsMargins(0, 0, 0, 0);
    title_->setFont(settingsStyle::font(13));
    title_->setWordWrap(true);
    detail_->setFont(settingsStyle::font(11));
    detail_->setWordWrap(true);
    QPalette palette = detail_->palette();
    palette.setColor(QPalette::WindowText, settingsStyle::secondary());
    detail_->setPalette(palette);
    labels->addWidget(title_);
    labels->addWidget(detail_);
    // The stretch hands spare width to the labels; the control, with none, stays at the right
    // edge.
    layout->addLayout(labels, 1);
    if (control_) layout->addWidget(control_, 0, Qt::AlignRight | Qt::AlignVCenter);
    // Comes after the labels have joined the row's layout: showing a label that still had no
    // parent would open it as a window.
    setDetail(detail);
}

QString SettingsRow::title() const { return title_->text(); }

std::optional<QString> SettingsRow::detail() const {
    // Asks for isHidden because isVisible is also false while the row itself is not on screen. An
    // empty but present detail is returned as an empty string.
    if (detail_->isHidden()) return std::nullopt;
    return detail_->text();
}

void SettingsRow::setDetail(const std::optional<QString>& detail) {
    detail_->setText(detail.value_or(QString()));
    detail_->setVisible(detail.has_value());
}

}  // namespace quillon
