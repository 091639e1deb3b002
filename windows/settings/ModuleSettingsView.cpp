/*
 * Shows one settings page at a time beside a sidebar, under a toolbar with back and forward
 * buttons and above an error banner. Sidebar clicks, shortcuts and links from pages change the
 * history, and a change of page builds a new page widget in place of the old one. Signals from the
 * stores refresh the open page where it stands, while a change of language or style rebuilds the
 * sidebar and the page. The frame around them is built once, and its texts are filled in
 * separately so that they can be set again.
 */
#include "windows/settings/ModuleSettingsView.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/log/DiagnosticLog.h"
#include "mottos/store/MottoStore.h"
#include "preferences/PreferencesStore.h"
#include "preferences/sound/ModuleSoundPlayer.h"
#include "reminders/system/SystemIntegration.h"
#include "ui-kit/icons/ModuleIconBadge.h"
#include "ui-kit/icons/QuillonBrandIcon.h"
#include "ui-kit/settings/SettingsStyle.h"
#include "ui-kit/style/StyleSettings.h"
#include "windows/settings/SettingsErrorBanner.h"
#include "windows/settings/SettingsPages.h"
#include "windows/settings/SettingsText.h"

namespace quillon {

using settingsText::pick;

namespace {

const QString kSettingsModule = QStringLiteral("settings");
// Holds an item's module as an int. The gaps between groups carry no such data, which is how they
// are told apart from pages.
constexpr int kModuleRole = Qt::UserRole + 1;

// The sidebar's three groups, in their fixed order.
const std::vector<std::vector<SettingsModule>> kSidebarGroups{
    {SettingsModule::general, SettingsModule::menuBar},
    {SettingsModule::todo, SettingsModule::pomodoro, SettingsModule::motto, SettingsModule::quickLaunch,
     SettingsModule::systemStatus},
    {SettingsModule::about}};

// The pixmap is 44 by 44 device pixels but is painted in 22 by 22 logical units. The 20-wide badge
// starts at x = 1, leaving one unit free on each side. The colour scheme is fixed at painting, so
// a style change needs new icons.
QIcon badgeIcon(SettingsModule module) {
    const double scale = 2;
    QPixmap pixmap(QSize(22, 22) * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    ModuleIconBadge::paintBadge(painter, module, QRectF(1, 0, 20, 20), StyleSettings::shared().colorScheme());
    // Painting has to end before the icon takes its copy of the pixmap.
    painter.end();
    return QIcon(pixmap);
}

// A source that reports itself as an alert plays on; other sounds are stopped. The player may be
// null, and so may its source.
void stopPreview(ModuleSoundPlayer* player) {
    if (player && player->source() && !player->source()->isAlert()) player->stop();
}

}  // namespace

// The order of steps matters. The language is read before any text is made, the frame has to exist
// before a page can be put into it, and the stores are connected last so that their signals find
// finished widgets. The preferences are read from the member because the parameter has been moved
// from.
ModuleSettingsView::ModuleSettingsView(SettingsContext context, SettingsModule page, QWidget* parent)
    : QWidget(parent), context_(std::move(context)), history_(page) {
    setObjectName(QStringLiteral("module-settings-view"));
    english_ = context_.preferences->isEnglish();
    buildFrame();
    showCurrentPage();
    connectStores();

    // With window context the shortcuts work wherever the focus is in the window, not just inside
    // this view.
    auto* backKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_BracketLeft), this);
    backKey->setContext(Qt::WindowShortcut);
    connect(backKey, &QShortcut::activated, this, &ModuleSettingsView::goBack);
    auto* forwardKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_BracketRight), this);
    forwardKey->setContext(Qt::WindowShortcut);
    connect(forwardKey, &QShortcut::activated, this, &ModuleSettingsView::goForward);
}

ModuleSettingsView::~ModuleSettingsView() = default;

// The preferences are required; the other sources may be absent and are tested first. Using this
// view as the context object ends the connections when it is destroyed.
void ModuleSettingsView::connectStores() {
    PreferencesStore* preferences = context_.preferences;
    // english_ is the language the widgets were built in. If the store now differs, their texts
    // are out of date and everything is rebuilt; otherwise the open page is refreshed in place.
    connect(preferences, &PreferencesStore::valueChanged, this, [this, preferences] {
        if (preferences->isEnglish() != english_) rebuildAll();
        else refreshPage();
    });
    connect(preferences, &PreferencesStore::errorChanged, this, &ModuleSettingsView::refreshChrome);
    // The zero timer puts the rebuild off until control is back in the event loop, after the other
    // handlers of this signal have run.
    connect(&StyleSettings::shared(), &StyleSettings::changed, this, [this] {
        // Colours are taken when a page is built.
        QTimer::singleShot(0, this, &ModuleSettingsView::rebuildAll);
    });
    if (SystemIntegration* system = context_.system) {
        connect(system, &SystemIntegration::launchAtLoginChanged, this, &ModuleSettingsView::refreshPage);
        connect(system, &SystemIntegration::notificationStatusChanged, this, &ModuleSettingsView::refreshPage);
        connect(system, &SystemIntegration::todoReminderDeliveryChanged, this, &ModuleSettingsView::refreshPage);
        connect(system, &SystemIntegration::errorChanged, this, &ModuleSettingsView::refreshPage);
    }
    for (ModuleSoundPlayer* player : {context_.pomodoroSound, context_.todoSound}) {
        if (!player) continue;
        connect(player, &ModuleSoundPlayer::sourceChanged, this, &ModuleSettingsView::refreshPage);
        connect(player, &ModuleSoundPlayer::errorChanged, this, &ModuleSettingsView::refreshChrome);
    }
    if (MottoStore* mottos = context_.mottos) {
        connect(mottos, &MottoStore::snapshotChanged, this, &ModuleSettingsView::refreshPage);
        connect(mottos, &MottoStore::errorChanged, this, &ModuleSettingsView::refreshPage);
    }
    // The export's buttons (on the General page and in the banner) follow its progress.
    if (context_.watchDiagnostics) context_.watchDiagnostics(this, [this] { refreshPage(); });
    // The user may have changed system settings or installed a browser while in another
    // application, so both are read again on return. A hidden view skips this; showEvent() reloads
    // the browsers later.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive || !isVisible()) return;
        if (context_.system) context_.system->refresh();
        reloadBrowsers();
    });
}

// Runs once. Texts that depend on the language are left out here and set by buildSidebar() and
// refreshChrome(), which can run again.
void ModuleSettingsView::buildFrame() {
    settingsStyle::applyPalette(*this);
    setAutoFillBackground(true);
    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // Sidebar.
    sidebarPanel_ = new QWidget;
    sidebarPanel_->setObjectName(QStringLiteral("settings-sidebar"));
    sidebarPanel_->setFixedWidth(kSidebarWidth);
    sidebarPanel_->setAutoFillBackground(true);
    auto* side = new QVBoxLayout(sidebarPanel_);
    side->setContentsMargins(0, 0, 0, 12);
    side->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(16, 18, 16, 20);
    header->setSpacing(10);
    header->addWidget(new QuillonBrandIcon(32));
    productName_ = new QLabel;
    productName_->setFont(settingsStyle::font(19, QFont::DemiBold));
    header->addWidget(productName_);
    header->addStretch(1);
    side->addLayout(header);
    sidebar_ = new QListWidget;
    sidebar_->setObjectName(QStringLiteral("settings-sidebar-list"));
    sidebar_->setFrameShape(QFrame::NoFrame);
    sidebar_->setIconSize(QSize(22, 20));
    sidebar_->setFont(settingsStyle::font(13));
    sidebar_->setSpacing(2);
    side->addWidget(sidebar_, 1);
    root->addWidget(sidebarPanel_);
    // Meant for selections made by the user. Code that fills the list or selects an item blocks
    // the list's signals first, so it does not end up here and navigate.
    connect(sidebar_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (!item || !item->data(kModuleRole).isValid()) {
            refreshChrome();  // a selection of nothing keeps the current page selected
            return;
        }
        navigate(static_cast<SettingsModule>(item->data(kModuleRole).toInt()));
    });

    // Detail: toolbar, page, banner.
    auto* detail = new QWidget;
    auto* column = new QVBoxLayout(detail);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* toolbar = new QHBoxLayout;
    toolbar->setContentsMargins(16, 10, 16, 6);
    toolbar->setSpacing(4);
    back_ = new QToolButton;
    back_->setObjectName(QStringLiteral("settings-back"));
    back_->setArrowType(Qt::LeftArrow);
    back_->setAutoRaise(true);
    forward_ = new QToolButton;
    forward_->setObjectName(QStringLiteral("settings-forward"));
    forward_->setArrowType(Qt::RightArrow);
    forward_->setAutoRaise(true);
    for (QToolButton* button : {back_, forward_}) {
        button->setIconSize(QSize(14, 14));
        button->setFixedSize(30, 26);
    }
    connect(back_, &QToolButton::clicked, this, &ModuleSettingsView::goBack);
    connect(forward_, &QToolButton::clicked, this, &ModuleSettingsView::goForward);
    toolbar->addWidget(back_);
    toolbar->addWidget(forward_);
    toolbar->addSpacing(8);
    titleLabel_ = new QLabel;
    titleLabel_->setObjectName(QStringLiteral("settings-title"));
    titleLabel_->setFont(settingsStyle::font(17, QFont::DemiBold));
    toolbar->addWidget(titleLabel_);
    toolbar->addStretch(1);
    returnToWelcome_ = new QPushButton;
    returnToWelcome_->setObjectName(QStringLiteral("settings-return-welcome"));
    // Only hidden here: shown before the toolbar gives it a parent, it would flash up as a window.
    if (!context_.returnToWelcome) returnToWelcome_->hide();
    // In a dialog an auto-default button can be pressed by Enter; this one must not leave the page
    // that way.
    returnToWelcome_->setAutoDefault(false);
    connect(returnToWelcome_, &QPushButton::clicked, this, [this] {
        if (context_.returnToWelcome) context_.returnToWelcome();
    });
    toolbar->addWidget(returnToWelcome_);
    column->addLayout(toolbar);

    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("settings-scroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    // The page's container is never a Tab stop: a screen reader would meet an unnamed filler.
    scroll_->setFocusPolicy(Qt::NoFocus);
    // The column takes the viewport's width, so a page is laid out to fit and the horizontal
    // scroll bar can stay off.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column_ = new QWidget;
    auto* centred = new QHBoxLayout(column_);
    centred->setContentsMargins(0, 0, 0, 0);
    // The page is later inserted at index 1, between these two stretches, which centre it.
    // showCurrentPage() depends on that position.
    centred->addStretch(1);
    centred->addStretch(1);
    scroll_->setWidget(column_);
    column->addWidget(scroll_, 1);
    banner_ = new SettingsErrorBanner(context_, detail);
    column->addWidget(banner_);
    root->addWidget(detail, 1);
    // Comes last because it sets texts on the toolbar buttons and the product name created above.
    buildSidebar();
}

// Repeatable: it takes colours, icons and texts anew for the current style and language. It leaves
// the choice of the current item to refreshChrome(), which its callers reach through
// showCurrentPage().
void ModuleSettingsView::buildSidebar() {
    QPalette sidePalette = sidebarPanel_->palette();
    sidePalette.setColor(QPalette::Window, settingsStyle::sidebarBackground());
    sidePalette.setColor(QPalette::Base, settingsStyle::sidebarBackground());
    sidebarPanel_->setPalette(sidePalette);
    sidebar_->setPalette(sidePalette);
    productName_->setText(settingsText::productName(english_));
    // Clearing and refilling the list can change its current item, and without the block that
    // would be taken for a user's choice and navigate.
    const QSignalBlocker block(sidebar_);
    sidebar_->clear();
    bool firstGroup = true;
    for (const auto& group : kSidebarGroups) {
        if (!firstGroup) {
            // Without flags the gap can be neither selected nor focused. It is added before each
            // group but the first, so three groups get two gaps.
            auto* gap = new QListWidgetItem;
            gap->setFlags(Qt::NoItemFlags);
            gap->setSizeHint(QSize(10, 8));
            sidebar_->addItem(gap);
        }
        firstGroup = false;
        for (SettingsModule module : group) {
            auto* item = new QListWidgetItem(badgeIcon(module), localizedTitle(module, english_));
            item->setData(kModuleRole, static_cast<int>(module));
            item->setSizeHint(QSize(10, 30));
            sidebar_->addItem(item);
        }
    }
    // A Tab stop of its own: the reader says what the list holds before its current page.
    sidebar_->setAccessibleName(pick(english_, "Settings pages", "设置页面"));
    back_->setToolTip(pick(english_, "Back", "后退"));
    back_->setAccessibleName(pick(english_, "Back", "后退"));
    forward_->setToolTip(pick(english_, "Forward", "前进"));
    forward_->setAccessibleName(pick(english_, "Forward", "前进"));
    returnToWelcome_->setText(pick(english_, "Back to Welcome", "返回欢迎页"));
    placeSidebarFooter();
}

void ModuleSettingsView::placeSidebarFooter() {
    // The footer is made in one language: a language change makes a new one.
    delete sidebarFooter_;
    // The maker is optional and may also return null. The pointer is then null, and deleting it at
    // the next call does nothing.
    sidebarFooter_ = context_.makeSidebarUpdateButton ? context_.makeSidebarUpdateButton(sidebarPanel_) : nullptr;
    if (sidebarFooter_) static_cast<QVBoxLayout*>(sidebarPanel_->layout())->addWidget(sidebarFooter_, 0, Qt::AlignHCenter);
}

QString ModuleSettingsView::title() const { return localizedTitle(currentPage(), english_); }

// Builds a new page on each call, even when the module is the same. During construction there is
// no old page yet, so the system state is not re-read on that first call.
void ModuleSettingsView::showCurrentPage() {
    // The General page shows the login item and the notification permission as they are now.
    if (currentPage() == SettingsModule::general && context_.system && page_) context_.system->refresh();
    SettingsPageInputs inputs{context_, english_, [this](SettingsModule page) { navigate(page); }, browsers_};
    SettingsPage* built = buildSettingsPage(currentPage(), inputs);
    built->setMaximumWidth(kPageWidth);
    auto* layout = static_cast<QHBoxLayout*>(column_->layout());
    if (page_) {
        layout->removeWidget(page_);
        page_->hide();
        // Deleted later, not at once, because the call may come from a control on this very page,
        // through the navigation callback, and that control's handler still has to return. Hiding
        // it first keeps it from showing next to the new page.
        page_->deleteLater();
    }
    page_ = built;
    // The stretch of 1000 against 1 on either side gives the page nearly all the width until it
    // reaches its maximum; what is left over is shared by the two sides.
    layout->insertWidget(1, page_, 1000);
    page_->show();
    refreshChrome();
}

// Updates the existing widgets and does not replace them, unlike showCurrentPage().
void ModuleSettingsView::refreshPage() {
    if (page_) page_->refresh();
    refreshChrome();
}

void ModuleSettingsView::refreshChrome() {
    {
        // Selecting the item from code would otherwise come back through currentItemChanged as a
        // navigation.
        const QSignalBlocker block(sidebar_);
        for (int row = 0; row < sidebar_->count(); ++row) {
            QListWidgetItem* item = sidebar_->item(row);
            // The validity test is needed because the missing data of a gap converts to 0, which
            // would match a module whose value is 0.
            if (item->data(kModuleRole).isValid() && item->data(kModuleRole).toInt() == static_cast<int>(currentPage())) {
                sidebar_->setCurrentItem(item);
            }
        }
    }
    back_->setEnabled(history_.canGoBack());
    forward_->setEnabled(history_.canGoForward());
    titleLabel_->setText(title());
    banner_->refresh(currentPage(), english_);
    scheduleWindowTitle();
}

// The language is updated first since the steps after it read it. The history is untouched, so the
// same page opens again, and sound previews are not stopped.
void ModuleSettingsView::rebuildAll() {
    english_ = context_.preferences->isEnglish();
    settingsStyle::applyPalette(*this);
    buildSidebar();
    showCurrentPage();
}

// When the history reports no change, the sidebar may still highlight another row, so the
// selection is put back. Page changes made here are logged; back and forward are not.
void ModuleSettingsView::navigate(SettingsModule page) {
    if (!history_.navigate(page)) {
        refreshChrome();
        return;
    }
    if (context_.log) {
        context_.log->record(kSettingsModule, QStringLiteral("page.changed"), logLevel::info,
                             {{QStringLiteral("module"), caseName(page)}});
    }
    pageChanged();
}

// With nothing to go back to, the call has no effect, so the shortcut needs no check of its own.
void ModuleSettingsView::goBack() {
    if (history_.back()) pageChanged();
}

void ModuleSettingsView::goForward() {
    if (history_.forward()) pageChanged();
}

// Shared by navigation, back and forward, which must have changed the history already. Previews
// are stopped here so that a sound started on the old page does not play on over the new one.
void ModuleSettingsView::pageChanged() {
    stopPreviews();
    showCurrentPage();
}

void ModuleSettingsView::stopPreviews() {
    stopPreview(context_.pomodoroSound);
    stopPreview(context_.todoSound);
}

// During construction the view may not be inside its final window yet, so the title is set from
// the event loop. It is read when the timer fires, so several pending calls all set the latest
// one, and none runs after the view is destroyed.
void ModuleSettingsView::scheduleWindowTitle() {
    QTimer::singleShot(0, this, [this] {
        if (QWidget* top = window()) top->setWindowTitle(title());
    });
}

// The browser list is handed to a page when it is built, so an open Quick Launch page has to be
// built again to show the new one. Without a workspace the list stays as it was.
void ModuleSettingsView::reloadBrowsers() {
    if (!context_.workspace) return;
    browsers_ = QuickLaunchBrowser::installed(*context_.workspace);
    if (currentPage() == SettingsModule::quickLaunch) showCurrentPage();
}

// Catches up on changes made while the view was hidden, since the handler for application
// activation skips hidden views.
void ModuleSettingsView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    reloadBrowsers();
    refreshPage();
}

// A preview must not go on playing once the controls that started it are out of sight.
void ModuleSettingsView::hideEvent(QHideEvent* event) {
    stopPreviews();
    QWidget::hideEvent(event);
}

}  // namespace quillon
