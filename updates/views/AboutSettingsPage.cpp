#include "updates/views/AboutSettingsPage.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "platform/foundation/Bilingual.h"
#include "ui-kit/icons/QuillonBrandIcon.h"
#include "ui-kit/style/InterfaceText.h"
#include "ui-kit/style/Units.h"
#include "updates/controller/AppUpdater.h"
#include "updates/controller/UpdateTexts.h"

namespace quillon {

namespace {

QLabel* label(const QString& text, double pointSize, QWidget* parent, bool secondary = false) {
    auto* result = new QLabel(text, parent);
    QFont font = result->font();
    setFontPixelSize(font, pointSize);
    result->setFont(font);
    if (secondary) result->setForegroundRole(QPalette::PlaceholderText);
    return result;
}

// A grouped section: an optional header above a framed box of rows.
QVBoxLayout* section(QVBoxLayout* page, QWidget* parent, const QString& header) {
    if (!header.isEmpty()) {
        auto* title = label(header, 13, parent);
        QFont font = title->font();
        font.setBold(true);
        title->setFont(font);
        page->addWidget(title);
    }
    auto* box = new QFrame(parent);
    box->setFrameShape(QFrame::StyledPanel);
    auto* rows = new QVBoxLayout(box);
    rows->setContentsMargins(14, 8, 14, 8);
    rows->setSpacing(10);
    page->addWidget(box);
    return rows;
}

QWidget* valueRow(const QString& title, const QString& value, const QString& name, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label(title, 13, row));
    layout->addStretch(1);
    auto* shown = label(value, 13, row, true);
    shown->setObjectName(name);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(shown);
    return row;
}

}  // namespace

QString AboutSettingsPage::versionText(const AppBuildInformation& information, bool english) {
    return QStringLiteral("V") + information.version + pick(english, " Internal Test", " 内测版");
}

QString AboutSettingsPage::tagline(bool english) {
    return productTagline(english);
}

AboutSettingsPage::AboutSettingsPage(bool english, AppUpdater& updater, std::function<void()> showWelcome,
                                     AppBuildInformation information, QWidget* parent)
    : QWidget(parent), english_(english), updater_(&updater) {
    setObjectName(QStringLiteral("about-settings-page"));
    auto* page = new QVBoxLayout(this);
    page->setSpacing(12);

    // Identity and version.
    auto* identity = section(page, this, {});
    auto* block = new QVBoxLayout();
    block->setSpacing(12);
    block->setContentsMargins(0, 20, 0, 20);
    auto* icon = new QuillonBrandIcon(72, this);
    block->addWidget(icon, 0, Qt::AlignHCenter);
    auto* name = label(pick(english, "PirelMenu", "皮瑞菜单"), 23, this);
    QFont nameFont = name->font();
    nameFont.setWeight(QFont::DemiBold);
    name->setFont(nameFont);
    name->setAccessibleName(name->text());
    name->setAlignment(Qt::AlignHCenter);
    block->addWidget(name);
    auto* line = label(tagline(english), 12, this, true);
    line->setObjectName(QStringLiteral("about-tagline"));
    line->setWordWrap(true);
    line->setAlignment(Qt::AlignHCenter);
    block->addWidget(line);
    identity->addLayout(block);
    identity->addWidget(valueRow(pick(english, "Version", "版本"), versionText(information, english),
                                 QStringLiteral("about-version"), this));
    identity->addWidget(valueRow(pick(english, "Build", "构建号"), information.build.value_or(QString::fromUtf8("—")),
                                 QStringLiteral("about-build"), this));

    // Software update.
    auto* updates = section(page, this, pick(english, "Software Update", "软件更新"));
    auto* statusRow = new QWidget(this);
    auto* statusLayout = new QHBoxLayout(statusRow);
    statusLayout->setContentsMargins(0, 0, 0, 0);
    statusLayout->setSpacing(20);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(4);
    statusTitle_ = label({}, 13, statusRow);
    statusTitle_->setObjectName(QStringLiteral("about-status-title"));
    statusDetail_ = label({}, 11, statusRow, true);
    statusDetail_->setObjectName(QStringLiteral("about-status-detail"));
    statusDetail_->setWordWrap(true);
    texts->addWidget(statusTitle_);
    texts->addWidget(statusDetail_);
    statusLayout->addLayout(texts, 1);
    statusLayout->addSpacing(12);
    primary_ = new QPushButton(statusRow);
    primary_->setObjectName(QStringLiteral("about-primary-action"));
    statusLayout->addWidget(primary_, 0, Qt::AlignVCenter);
    updates->addWidget(statusRow);
    connect(primary_, &QPushButton::clicked, this, [this] {
        if (updater_) updater_->performPrimaryAction();
    });

    progressRow_ = new QWidget(this);
    progressRow_->setObjectName(QStringLiteral("about-progress-row"));
    progressRow_->setAccessibleName(pick(english, "Update download progress", "更新下载进度"));
    auto* progressLayout = new QHBoxLayout(progressRow_);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    progressLayout->setSpacing(10);
    progressBar_ = new QProgressBar(progressRow_);
    progressBar_->setRange(0, 1000);
    progressBar_->setTextVisible(false);
    progressText_ = label({}, 11, progressRow_, true);
    progressLayout->addWidget(progressBar_, 1);
    progressLayout->addWidget(progressText_);
    updates->addWidget(progressRow_);

    automaticRow_ = new QWidget(this);
    automaticRow_->setObjectName(QStringLiteral("about-automatic-row"));
    auto* automaticLayout = new QHBoxLayout(automaticRow_);
    automaticLayout->setContentsMargins(0, 0, 0, 0);
    auto* automaticTexts = new QVBoxLayout();
    automaticTexts->setSpacing(2);
    const QString automaticTitle = pick(english, "Automatically check and download updates", "自动检查并下载更新");
    automaticTexts->addWidget(label(automaticTitle, 13, automaticRow_));
    auto* automaticDetail = label(pick(english, "Updates download in the background. Restart when ready, or install when you quit.",
                                       "更新在后台下载，准备完成后可重启更新，也会在退出应用时安装。"),
                                  11, automaticRow_, true);
    automaticDetail->setWordWrap(true);
    automaticTexts->addWidget(automaticDetail);
    automaticLayout->addLayout(automaticTexts, 1);
    automaticSwitch_ = new QCheckBox(automaticRow_);
    automaticSwitch_->setObjectName(QStringLiteral("about-automatic-switch"));
    automaticSwitch_->setAccessibleName(automaticTitle);
    automaticLayout->addWidget(automaticSwitch_, 0, Qt::AlignVCenter);
    updates->addWidget(automaticRow_);
    connect(automaticSwitch_, &QCheckBox::clicked, this, [this](bool on) {
        if (updater_) updater_->setAutomaticallyChecksForUpdates(on);
        refresh();
    });

    // Getting started.
    if (showWelcome) {
        auto* welcome = section(page, this, {});
        auto* row = new QWidget(this);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->addWidget(label(pick(english, "Getting Started", "使用指南"), 13, row));
        rowLayout->addStretch(1);
        auto* button = new QPushButton(pick(english, "Show Welcome…", "查看欢迎页…"), row);
        button->setObjectName(QStringLiteral("about-show-welcome"));
        rowLayout->addWidget(button);
        welcome->addWidget(row);
        connect(button, &QPushButton::clicked, this, [showWelcome] { showWelcome(); });
    }
    page->addStretch(1);

    connect(&updater, &AppUpdater::changed, this, &AboutSettingsPage::refresh);
    refresh();
}

void AboutSettingsPage::refresh() {
    if (!updater_) return;
    const AppUpdater& u = *updater_;
    statusTitle_->setText(updateTexts::title(u.status(), u.failureStage(), english_));
    statusDetail_->setText(updateTexts::detail(u.status(), u.lastCheckedAt(), u.availableVersion(), english_));
    primary_->setText(menuText(u.primaryActionTitle(english_)));
    primary_->setEnabled(updateTexts::isPrimaryActionEnabled(u.status(), u.canCheckForUpdates(), u.holdsImmediateInstallHandler()));

    const bool showProgress = u.status().kind == UpdateStatus::downloading && u.downloadProgress().has_value();
    progressRow_->setVisible(showProgress);
    if (showProgress) {
        const double fraction = *u.downloadProgress();
        progressBar_->setValue(static_cast<int>(std::lround(fraction * 1000)));
        progressText_->setText(QLocale().toString(fraction * 100, 'f', 0) + QLocale().percent());
    }
    automaticRow_->setVisible(u.status().kind != UpdateStatus::unavailable);
    automaticSwitch_->setChecked(u.automaticallyChecksForUpdates() && u.automaticallyDownloadsUpdates());
}

}  // namespace quillon
