/*
 * Builds the About page once, in the constructor, and then keeps it current by reading the
 * controller again. The page has an identity section, an update section and, when a callback is
 * given, a welcome section; the changing widgets of the update section are kept as members.
 * refresh() is the one place that fills them: it runs at the end of construction, on
 * AppUpdater::changed and after a click on the switch. Clicks are passed to the controller, and
 * the widgets then show what it reports.
 */
#include "updates/views/AboutSettingsPage.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "platform/foundation/Bilingual.h"
#include "ui-kit/icons/QuillonBrandIcon.h"
#include "ui-kit/settings/SettingsRow.h"
#include "ui-kit/settings/SettingsSection.h"
#include "ui-kit/settings/SettingsStyle.h"
#include "ui-kit/settings/SettingsSwitch.h"
#include "ui-kit/style/InterfaceText.h"
#include "updates/controller/AppUpdater.h"
#include "updates/controller/UpdateTexts.h"

namespace quillon {

namespace {

// The settings page column puts this much space between two sections.
constexpr int kSectionSpacing = 22;
// A row of ours inside a section is inset like a SettingsRow.
const QMargins kRowMargins(12, 8, 12, 8);

// The colour is read once, when the label is made; refresh() later sets texts only, so a label
// keeps the colour it was built with.
QLabel* label(const QString& text, int pixelSize, QWidget* parent, bool secondary = false,
              QFont::Weight weight = QFont::Normal) {
    auto* result = new QLabel(text, parent);
    result->setFont(settingsStyle::font(pixelSize, weight));
    QPalette palette = result->palette();
    palette.setColor(QPalette::WindowText, secondary ? settingsStyle::secondary() : settingsStyle::ink());
    result->setPalette(palette);
    return result;
}

// The value of a labelled row: secondary colour, selectable.
QLabel* value(const QString& text, const QString& name) {
    // Made without a parent, so the row it is handed to must take it into its widget tree;
    // otherwise nothing would show it in the page or delete it.
    QLabel* shown = label(text, 13, nullptr, true);
    shown->setObjectName(name);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return shown;
}

// Icon, name and tagline, centred over the row's whole width.
QWidget* identityBlock(bool english, QWidget* parent) {
    auto* block = new QWidget(parent);
    block->setObjectName(QStringLiteral("about-identity"));
    auto* layout = new QVBoxLayout(block);
    // The sides line up with the other rows at 12, while top and bottom get 20 instead of their 8.
    layout->setContentsMargins(kRowMargins.left(), 20, kRowMargins.right(), 20);
    layout->setSpacing(12);
    // The alignment keeps the icon at its own size in the middle; without it the layout could
    // stretch it over the row's width.
    layout->addWidget(new QuillonBrandIcon(72, block), 0, Qt::AlignHCenter);
    // A nested layout, so that name and tagline sit 6 apart while the icon keeps 12 from them.
    auto* texts = new QVBoxLayout();
    texts->setSpacing(6);
    auto* name = label(pick(english, "PirelMenu", "皮瑞菜单"), 23, block, false, QFont::DemiBold);
    name->setObjectName(QStringLiteral("about-name"));
    name->setAccessibleName(name->text());
    name->setAlignment(Qt::AlignHCenter);
    texts->addWidget(name);
    auto* line = label(AboutSettingsPage::tagline(english), 12, block, true);
    line->setObjectName(QStringLiteral("about-tagline"));
    // Wrapping lets a long tagline break into lines instead of forcing a minimum width on the
    // page.
    line->setWordWrap(true);
    line->setAlignment(Qt::AlignHCenter);
    texts->addWidget(line);
    layout->addLayout(texts);
    return block;
}

}  // namespace

QString AboutSettingsPage::versionText(const AppBuildInformation& information, bool english) {
    // Version "1.1.0" reads "V1.1.0 Internal Test" in English. The space belongs to the suffix in
    // both languages.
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
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(kSectionSpacing);

    // Identity and version.
    auto* identity = new SettingsSection(QString(), std::nullopt, this);
    identity->add(identityBlock(english, identity));
    identity->add(new SettingsRow(pick(english, "Version", "版本"),
                                  std::nullopt, value(versionText(information, english), QStringLiteral("about-version"))));
    // The build is optional; a dash takes its place, so the row is there either way.
    identity->add(new SettingsRow(pick(english, "Build", "构建号"), std::nullopt,
                                  value(information.build.value_or(QString::fromUtf8("—")), QStringLiteral("about-build"))));
    page->addWidget(identity);

    // Software update.
    auto* updates = new SettingsSection(pick(english, "Software Update", "软件更新"), std::nullopt, this);
    auto* statusRow = new QWidget(updates);
    statusRow->setObjectName(QStringLiteral("about-status-row"));
    auto* statusLayout = new QHBoxLayout(statusRow);
    statusLayout->setContentsMargins(kRowMargins);
    statusLayout->setSpacing(20);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(4);
    // Both status labels and the button start without text, and refresh() fills them before the
    // constructor returns.
    statusTitle_ = label({}, 13, statusRow);
    statusTitle_->setObjectName(QStringLiteral("about-status-title"));
    statusTitle_->setWordWrap(true);
    statusDetail_ = label({}, 11, statusRow, true);
    statusDetail_->setObjectName(QStringLiteral("about-status-detail"));
    statusDetail_->setWordWrap(true);
    texts->addWidget(statusTitle_);
    texts->addWidget(statusDetail_);
    // The stretch of 1 gives spare width to the texts, so the button keeps its size beside them.
    statusLayout->addLayout(texts, 1);
    statusLayout->addSpacing(12);
    primary_ = settingsStyle::actionButton(QString());
    primary_->setParent(statusRow);
    primary_->setObjectName(QStringLiteral("about-primary-action"));
    statusLayout->addWidget(primary_, 0, Qt::AlignVCenter);
    updates->add(statusRow);
    // What the button does is left to the controller, which also supplies its title in refresh(),
    // so the page needs no cases of its own.
    connect(primary_, &QPushButton::clicked, this, [this] {
        if (updater_) updater_->performPrimaryAction();
    });

    progressRow_ = new QWidget(updates);
    progressRow_->setObjectName(QStringLiteral("about-progress-row"));
    progressRow_->setAccessibleName(pick(english, "Update download progress", "更新下载进度"));
    auto* progressLayout = new QHBoxLayout(progressRow_);
    progressLayout->setContentsMargins(kRowMargins);
    progressLayout->setSpacing(10);
    progressBar_ = new QProgressBar(progressRow_);
    // A thousand steps let the bar move by tenths of a percent. refresh() scales the fraction by
    // the same 1000, so the two must change together.
    progressBar_->setRange(0, 1000);
    progressBar_->setTextVisible(false);
    progressText_ = label({}, 11, progressRow_, true);
    progressText_->setObjectName(QStringLiteral("about-progress-text"));
    progressLayout->addWidget(progressBar_, 1);
    progressLayout->addWidget(progressText_);
    updates->add(progressRow_);

    // Shared by the row and its switch, so both carry the same words.
    const QString automaticTitle = pick(english, "Automatically check and download updates", "自动检查并下载更新");
    automaticSwitch_ = new SettingsSwitch(automaticTitle);
    automaticSwitch_->setObjectName(QStringLiteral("about-automatic-switch"));
    automaticRow_ = new SettingsRow(automaticTitle,
                                    pick(english, "Updates download in the background. Restart when ready, or install when you quit.",
                                         "更新在后台下载，准备完成后可重启更新，也会在退出应用时安装。"),
                                    automaticSwitch_, updates);
    automaticRow_->setObjectName(QStringLiteral("about-automatic-row"));
    updates->add(automaticRow_);
    // The switch shows what the controller holds; a click asks for the other state.
    connect(automaticSwitch_, &QAbstractButton::clicked, this, [this] {
        if (updater_) updater_->setAutomaticallyChecksForUpdates(!automaticSwitch_->isChecked());
        // Read back at once, so the switch shows the controller's value even if the request
        // changed nothing and no signal came.
        refresh();
    });
    page->addWidget(updates);

    // Getting started.
    if (showWelcome) {
        // An empty callback leaves this section out, since its button would have nothing to call.
        auto* welcome = new SettingsSection(QString(), std::nullopt, this);
        QPushButton* button = settingsStyle::actionButton(pick(english, "Show Welcome…", "查看欢迎页…"));
        button->setObjectName(QStringLiteral("about-show-welcome"));
        welcome->add(new SettingsRow(pick(english, "Getting Started", "使用指南"), std::nullopt, button));
        // The callback is copied into the connection, because the constructor's parameter is gone
        // by the time of a click.
        connect(button, &QPushButton::clicked, this, [showWelcome] { showWelcome(); });
        page->addWidget(welcome);
    }

    // With the page as receiver, Qt drops the connection when the page is destroyed, so a
    // controller that lives longer does not call into it.
    connect(&updater, &AppUpdater::changed, this, &AboutSettingsPage::refresh);
    refresh();
}

void AboutSettingsPage::refresh() {
    // Without a controller the page keeps what it last showed.
    if (!updater_) return;
    const AppUpdater& u = *updater_;
    statusTitle_->setText(updateTexts::title(u.status(), u.failureStage(), english_));
    statusDetail_->setText(updateTexts::detail(u.status(), u.lastCheckedAt(), u.availableVersion(), english_));
    primary_->setText(menuText(u.primaryActionTitle(english_)));
    primary_->setEnabled(updateTexts::isPrimaryActionEnabled(u.status(), u.canCheckForUpdates(), u.holdsImmediateInstallHandler()));

    // Both conditions are needed: a download whose fraction is not known yet shows its status
    // without a bar, and the check for a value guards the dereference below.
    const bool showProgress = u.status().kind == UpdateStatus::downloading && u.downloadProgress().has_value();
    progressRow_->setVisible(showProgress);
    if (showProgress) {
        const double fraction = *u.downloadProgress();
        // A fraction of 0.4567 gives 456.7, which lround makes 457 where a plain cast would cut it
        // to 456. The text beside it shows the same fraction as 46 percent, without decimals.
        progressBar_->setValue(static_cast<int>(std::lround(fraction * 1000)));
        progressText_->setText(QLocale().toString(fraction * 100, 'f', 0) + QLocale().percent());
    }
    automaticRow_->setVisible(u.status().kind != UpdateStatus::unavailable);
    // One switch stands for two settings and is on only when both are: checks on with downloads
    // off shows as off.
    automaticSwitch_->setChecked(u.automaticallyChecksForUpdates() && u.automaticallyDownloadsUpdates());
}

}  // namespace quillon
