/*
 * Lays a page out as a vertical column and keeps a list of reader callbacks that bring its
 * controls up to date. A reader runs once when it is registered and again, in order of
 * registration, on each refresh.
 */
#include "windows/settings/SettingsPage.h"

#include <QVBoxLayout>

#include "ui-kit/settings/SettingsSection.h"

namespace quillon {

SettingsPage::SettingsPage(SettingsModule module, bool english, QWidget* parent)
    : QWidget(parent), module_(module), english_(english), layout_(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("settings-page-") + caseName(module));
    layout_->setContentsMargins(24, 20, 24, 24);
    layout_->setSpacing(22);
    // This stretch must stay the last item: it holds the content at the top, and both insertions
    // rely on it by using count() - 1.
    layout_->addStretch(1);
}

SettingsSection* SettingsPage::addSection(const QString& header, const std::optional<QString>& footer) {
    auto* section = new SettingsSection(header, footer, this);
    layout_->insertWidget(layout_->count() - 1, section);
    return section;
}

void SettingsPage::addWidget(QWidget* widget) { layout_->insertWidget(layout_->count() - 1, widget); }

void SettingsPage::onRefresh(std::function<void()> read) {
    read();
    readers_.push_back(std::move(read));
}

void SettingsPage::refresh() {
    // A reader may set a control whose change handler calls refresh() again; that nested call
    // returns here instead of recursing.
    if (refreshing_) return;
    refreshing_ = true;
    for (const auto& read : readers_) read();
    refreshing_ = false;
}

}  // namespace quillon
