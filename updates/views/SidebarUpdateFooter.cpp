/*
 * Puts a fixed version label beside a slot that takes the rest of the row, and fills or empties
 * that slot as the controller changes. refresh() alone creates and drops the button, so it exists
 * just while the update is installable. The motion and preview settings are stored here as well as
 * passed on, because they may arrive before there is a button to receive them.
 */
#include "updates/views/SidebarUpdateFooter.h"

#include <QHBoxLayout>
#include <QEvent>
#include <QLabel>

#include "ui-kit/settings/SettingsStyle.h"
#include "ui-kit/style/Contrast.h"
#include "ui-kit/style/Units.h"
#include "updates/controller/AppUpdater.h"
#include "updates/views/SidebarUpdateButton.h"

namespace quillon {

QString SidebarUpdateFooter::versionText(const AppBuildInformation& information, bool english) {
    return QStringLiteral("V") + information.version + QString::fromUtf8(" · ") +
           (english ? QStringLiteral("Internal Test") : QString::fromUtf8("内测版"));
}

SidebarUpdateFooter::SidebarUpdateFooter(AppUpdater& updater, bool english, AppBuildInformation information, QWidget* parent)
    : QWidget(parent), updater_(&updater), english_(english) {
    setObjectName(QStringLiteral("sidebar-update-footer"));
    setFixedHeight(64);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 20, 16, 12);
    layout->setSpacing(8);
    version_ = new QLabel(versionText(information, english), this);
    version_->setObjectName(QStringLiteral("sidebar-version"));
    QFont font = version_->font();
    setFontPixelSize(font, 10.5);
    version_->setFont(font);
    colorVersion();
    version_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout->addWidget(version_, 0, Qt::AlignVCenter);
    slot_ = new QWidget(this);
    slot_->setFixedHeight(32);
    auto* slotLayout = new QHBoxLayout(slot_);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    // The stretch comes first, so a button added later ends up at the right.
    slotLayout->addStretch(1);
    layout->addWidget(slot_, 1, Qt::AlignVCenter);
    connect(&updater, &AppUpdater::changed, this, &SidebarUpdateFooter::refresh);
    refresh();
}

// The 2 matches the spare points in the button's size hint: a slot of 80 allows a face of 78. The
// floor of 20 is the width of the resting badge.
double SidebarUpdateFooter::maximumFaceWidth() const { return std::max(20.0, slot_->width() - 2.0); }

void SidebarUpdateFooter::setReduceMotion(bool reduced) {
    reduceMotion_ = reduced;
    if (button_) button_->setReduceMotion(reduced);
}

void SidebarUpdateFooter::setPreviewExpanded(bool preview) {
    previewExpanded_ = preview;
    if (button_) button_->setPreviewExpanded(preview);
}

void SidebarUpdateFooter::refresh() {
    if (!updater_) return;
    const bool installable = SidebarUpdateButton::isInstallable(*updater_);
    if (installable && !button_) {
        button_ = new SidebarUpdateButton(*updater_, english_, maximumFaceWidth(), slot_);
        // Reduced motion goes first, because setPreviewExpanded() runs follow() and could
        // otherwise start an animation.
        button_->setReduceMotion(reduceMotion_);
        button_->setPreviewExpanded(previewExpanded_);
        button_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        slot_->layout()->addWidget(button_);
        button_->show();
    } else if (!installable && button_) {
        // The button may be inside its own click when the status moves on.
        button_->hide();
        button_->deleteLater();
        // Cleared right away although the object lives on until the event loop deletes it, so the
        // setters no longer reach it and a later refresh() can make a new one.
        button_ = nullptr;
    }
}

void SidebarUpdateFooter::colorVersion() {
    // The pages' secondary colour, deepened as far as the small type needs to read at
    // 4.5:1 on the sidebar (the tertiary colour does not read there).
    QPalette palette = version_->palette();
    palette.setColor(QPalette::WindowText,
                     legibleInk(settingsStyle::secondary(), settingsStyle::sidebarBackground(), 4.5));
    version_->setPalette(palette);
}

void SidebarUpdateFooter::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The label is null until the constructor has made it. Recolouring changes the label's palette
    // and not the footer's, so it does not lead back here.
    if (event->type() == QEvent::PaletteChange && version_) colorVersion();
}

void SidebarUpdateFooter::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (button_) button_->setMaximumFaceWidth(maximumFaceWidth());
}

}  // namespace quillon
